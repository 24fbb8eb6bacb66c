#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Event {

// Stops the per-frame work of touch polling and the command queue; nothing raises it.
class GameEnd {
public:
    static constexpr const char* EventName = "GameEnd";

    // The members by name, for event logs.
    static constexpr auto Members() { return std::tuple<>{}; }
};

}  // namespace Game::Event
