#pragma once
// DateTime: a calendar instant without zone, in milliseconds since 1970-01-01 00:00:00. Whether it holds
// a UTC or a local wall-clock reading is the caller's knowledge (as with the game's own date-times).
#include <chrono>
#include <cstdint>

namespace Norvik::Extra::Utils {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

inline DateTime DateTimeFromSeconds(int64_t seconds) {
    return DateTime(std::chrono::seconds(seconds));
}

}  // namespace Norvik::Extra::Utils
