#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Events {

// An order's ad count advanced.
class EventRedeemAdNumberRefresh {
public:
    static constexpr const char* EventName = "EventRedeemAdNumberRefresh";

    // The members by name, for event logs.
    static constexpr auto Members() { return std::tuple<>{}; }
};

}  // namespace Game::Events
