#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/reflect/Members.h"

namespace Game::Events {

// A modal screen opened or closed.
class EventModelUI {
public:
    static constexpr const char* EventName = "EventModelUI";

    int32_t ModelUICount{0};  // number of open modal screens
    std::string UIName;       // the screen that opened or closed
    bool IsOpen{false};

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"ModelUICount", &EventModelUI::ModelUICount},
                          Reflect::Member{"UIName", &EventModelUI::UIName},
                          Reflect::Member{"IsOpen", &EventModelUI::IsOpen}};
    }
};

}  // namespace Game::Events
