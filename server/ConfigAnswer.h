#pragma once
// The configuration answer that redeem-server hands to every device that passes, and the redeem items
// it lists (the catalogue that submissions are checked against).

#include "platform/core/Status.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Redeem {

// A condition of an item: the device's counter "VEXA_<name>" must be at least value.
struct ItemCondition {
    std::string name;
    int32_t value = 0;
};

struct ConfiguredItem {
    int64_t valueCents = 0;  // the configured price
    std::vector<ItemCondition> conditions;
};

struct ConfiguredCurrency {
    bool isFloat = false;  // amounts have cents ("is_float" "1")
    std::unordered_map<std::string, ConfiguredItem> items;
};

class ConfigAnswer {
public:
    // The item that stands for the whole balance: the device names its balance as the value.
    static constexpr std::string_view kAllAmount = "AllAmount";

    // Checks the answer against what the game's strict parser reads (every number travels as a JSON
    // text) and against the rule texts the game reads when its redeem SDK opens, so a typo in the
    // configuration fails at start-up instead of on every device. The error names the member.
    // Item values must be exact in the currency's precision (cents, or whole units).
    [[nodiscard]] static Core::Result<ConfigAnswer> FromJson(nlohmann::json answer);

    // The answer as configured.
    const nlohmann::json& Json() const { return *answer_; }

    // A currency and its items, or nullptr when the answer does not list it. A later currency entry of
    // the same name replaces an earlier one, as the game reads it. Owned by the answer.
    [[nodiscard]] const ConfiguredCurrency* Currency(std::string_view currency) const;

private:
    ConfigAnswer() = default;

    // Shared, not held by value, so that this header needs only json_fwd.hpp; the answer never changes.
    std::shared_ptr<const nlohmann::json> answer_;
    std::unordered_map<std::string, ConfiguredCurrency> currencies_;
};

}  // namespace Redeem
