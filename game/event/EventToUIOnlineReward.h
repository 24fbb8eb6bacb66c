#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Events {

// The online reward as a tip (neither raised nor handled).
class EventToUIOnlineReward {
public:
    static constexpr const char* EventName = "EventToUIOnlineReward";

    EventToUIOnlineReward() = default;
    explicit EventToUIOnlineReward(bool isTip) : IsTip(isTip) {}

    bool IsTip{false};

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"IsTip", &EventToUIOnlineReward::IsTip}};
    }
};

}  // namespace Game::Events
