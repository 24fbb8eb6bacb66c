#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace Game::Controller {

// The ball kind of a board cell.
enum class ENodeState : int32_t {
    ENormal = 0,  // an ordinary tile
    EPPBall = 1,  // a PayPal ball
    EAMBall = 2,  // an Amazon ball
};

}  // namespace Game::Controller
