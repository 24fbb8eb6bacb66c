#pragma once

#include <cstdint>

namespace Game {

// The fly gift's state, carried by EventToUIFlyGift.
enum class EFlyGiftState : int32_t {
    ENone = 0,
    EStartFly = 1,
    EGiftClick = 2,
    ETimeUp = 3,
    EEnterNextCycle = 4,
};

}  // namespace Game
