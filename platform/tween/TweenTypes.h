#pragma once
// Small enums shared by the tween handles and the factory functions.

#include <cstdint>

namespace Tween {

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards (there and back)
    Incremental,  // each loop continues from where the last one ended (tweeners; sequences restart)
};

// How a rotation tween turns to its Euler target.
enum class RotateMode : uint8_t {
    Fast,           // the shortest way on each axis (at most 180 degrees)
    FastBeyond360,  // the whole difference of the angles, so 0 -> 720 turns twice
};

// Loops value for "forever".
inline constexpr int kInfiniteLoops = -1;

}  // namespace Tween
