#pragma once

#include "platform/core/Math.h"

namespace Game {

// An axis-aligned box in world units: the board's view bounds.
struct Bounds {
    Core::Vector3 center{0, 0, 0};
    Core::Vector3 size{0, 0, 0};
};

}  // namespace Game
