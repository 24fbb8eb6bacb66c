#pragma once

#include <cstdint>

namespace Game::Vexa::Effect {

// A face of the reward sprite: an index into RewardAnimComp's sprites.
enum class ERewardAnimIndex : int32_t {
    EPP = 0,
    EAM = 1,
    ETick = 2,
};

}  // namespace Game::Vexa::Effect
