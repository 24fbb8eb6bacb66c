#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "game/reflect/Members.h"

namespace Game::Events {

// A red point to show as a tip (nothing raises it).
class EventToUIRedPoint {
public:
    static constexpr const char* EventName = "EventToUIRedPoint";

    EventToUIRedPoint() = default;
    EventToUIRedPoint(bool isTip, std::string redPointKey)
        : RedPointKey(std::move(redPointKey)), IsTip(isTip) {}

    std::string RedPointKey;
    bool IsTip{false};

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"RedPointKey", &EventToUIRedPoint::RedPointKey},
                          Reflect::Member{"IsTip", &EventToUIRedPoint::IsTip}};
    }
};

}  // namespace Game::Events
