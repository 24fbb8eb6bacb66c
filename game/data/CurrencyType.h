#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/EnumNames.h"

namespace cfg::Game {

// The currency of a redeem gift. A member's name is also the name of the gift's fragment currency in the
// balance store, so the names are data, not just labels.
enum class CurrencyType : int32_t {
    None = 0,
    PayPal = 1,
    Amazon = 2,
    PS5 = 3,
    S21 = 4,
    Switch = 5,
    AirPods = 6,
    VR = 7,
    AJ = 8,
    iPhone13 = 9,
    Macbook = 10,
};

// "PayPal" for CurrencyType::PayPal.

}  // namespace cfg::Game

template <>
struct cfg::EnumNames<cfg::Game::CurrencyType> {
    static constexpr std::array<std::string_view, 11> Names{
        "None", "PayPal", "Amazon", "PS5", "S21", "Switch", "AirPods", "VR", "AJ", "iPhone13", "Macbook"};
};

namespace cfg::Game {
inline std::string ToString(CurrencyType value) {
    return EnumToString(value);
}

}  // namespace cfg::Game
