#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Event {

// Raised once the HUD is open; travels with no payload (this type is never made).
class GameStart {
public:
    static constexpr const char* EventName = "GameStart";

    // The members by name, for event logs.
    static constexpr auto Members() { return std::tuple<>{}; }
};

}  // namespace Game::Event
