#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Events {

// An account was entered and confirmed.
class EventToUIAccountFilled {
public:
    static constexpr const char* EventName = "EventToUIAccountFilled";

    // The members by name, for event logs.
    static constexpr auto Members() { return std::tuple<>{}; }
};

}  // namespace Game::Events
