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
    std::string op;                     // a comparison name ("moreThan", ...); the item check ignores it

    // The counter named by name, read from the SDK's store now: the active-day, level or ad counter;
    // 0 for any other name, and without the SDK object.
    int32_t GetNowValue() const;
    // The counter has reached the threshold (GetNowValue() >= value).
    bool IsReach() const;
};

}  // namespace VexaNS
