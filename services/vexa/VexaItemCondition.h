#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VexaNS {

// A condition of a redeem item: a counter that must reach a threshold.
struct VexaItemCondition {
    std::string name;                   // the counter: "active_day", "cp_level" or "show_ad_number"
    int32_t value = 0;                  // the threshold
    std::optional<std::string> textId;  // a text id for display; the configuration never fills it
    std::string op;                     // a comparison name ("moreThan", ...)
};

}  // namespace VexaNS
