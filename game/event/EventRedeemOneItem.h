#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Events {

// The redeem server accepted the submission of an item (typed).
class EventRedeemOneItem {
public:
    static constexpr const char* EventName = "EventRedeemOneItem";

    std::string VexaName;  // the redeemed item's name

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"VexaName", &EventRedeemOneItem::VexaName}};
    }
};

}  // namespace Game::Events
