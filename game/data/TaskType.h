#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/EnumNames.h"

namespace cfg::Game {

// What a novice task counts.
enum class TaskType : int32_t {
    AD = 0,          // rewarded ads watched
    ClearBlock = 1,  // tiles cleared by merges
    Merge2048 = 2,   // merges that reach 2048
};
}  // namespace cfg::Game

template <>
struct cfg::EnumNames<cfg::Game::TaskType> {
    static constexpr std::array<std::string_view, 3> Names{"AD", "ClearBlock", "Merge2048"};
};

namespace cfg::Game {
inline std::string ToString(TaskType value) {
    return EnumToString(value);
}

}  // namespace cfg::Game
