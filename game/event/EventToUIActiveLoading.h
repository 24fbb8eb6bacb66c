#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Events {

// Shows or hides the overlay's loading cover.
class EventToUIActiveLoading {
public:
    static constexpr const char* EventName = "EventToUIActiveLoading";

    EventToUIActiveLoading() = default;
    explicit EventToUIActiveLoading(bool active) : active_(active) {}

    bool Active() const { return active_; }
    void SetActive(bool value) { active_ = value; }

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Active", &EventToUIActiveLoading::active_}};
    }

private:
    bool active_{false};
};

}  // namespace Game::Events
