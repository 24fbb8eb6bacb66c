#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/EnumNames.h"

namespace cfg::Game {

// Kinds of reel items; declared with the tables, used by none of them.
enum class ItemType : int32_t {
    NORMAL = 0,
    WILD = 1,
    SCATTER = 2,
    BONUS = 3,
    CURRENCY = 4,
};
}  // namespace cfg::Game

template <>
struct cfg::EnumNames<cfg::Game::ItemType> {
    static constexpr std::array<std::string_view, 5> Names{"NORMAL", "WILD", "SCATTER", "BONUS", "CURRENCY"};
};

namespace cfg::Game {
inline std::string ToString(ItemType value) {
    return EnumToString(value);
}

}  // namespace cfg::Game
