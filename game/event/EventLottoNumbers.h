#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Event {

// The lottery lines changed.
class EventLottoNumbers {
public:
    static constexpr const char* EventName = "EventLottoNumbers";

    // The members by name, for event logs.
    static constexpr auto Members() { return std::tuple<>{}; }
};

}  // namespace Game::Event
