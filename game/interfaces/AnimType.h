#pragma once

#include <cstdint>

namespace Game::Effect {

// The face a flying coin shows.
enum class AnimType : int32_t {
    PP = 0,    // PayPal
    AM = 1,    // Amazon
    COIN = 2,  // plain coin (unused by the game)
    FRAG = 3,  // fragment; its logo does not spin
};

}  // namespace Game::Effect
