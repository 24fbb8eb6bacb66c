#pragma once

#include <cstdint>
#include <tuple>

#include "game/event/EFlyGiftState.h"
#include "game/reflect/Members.h"

namespace Game::Events {

// The fly gift's state changed.
class EventToUIFlyGift {
public:
    static constexpr const char* EventName = "EventToUIFlyGift";

    EventToUIFlyGift() = default;
    explicit EventToUIFlyGift(EFlyGiftState state) : state_(state) {}

    EFlyGiftState State() const { return state_; }
    void SetState(EFlyGiftState value) { state_ = value; }

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"State", &EventToUIFlyGift::state_}};
    }

private:
    EFlyGiftState state_{EFlyGiftState::ENone};
};

}  // namespace Game::Events
