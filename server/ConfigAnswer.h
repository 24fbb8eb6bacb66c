#pragma once
// The configuration answer that redeem-server hands to every device that passes, and the redeem items
// it lists (the catalogue that submissions are checked against).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace Redeem {

class ConfigAnswer {
public:
    // Checks the answer against what the game's strict parser reads (every number travels as a JSON
    // text) and against the rule texts the game reads when its redeem SDK opens, so a typo in the
    // configuration fails at start-up instead of on every device. The error names the member.
    [[nodiscard]] static std::variant<ConfigAnswer, std::string> FromJson(nlohmann::json answer);

    // The answer as configured.
    const nlohmann::json& Json() const { return answer_; }

    // The configured value of an item of a currency, or none when the currency does not list it.
    // A later currency entry of the same name replaces an earlier one, as the game reads it.
    [[nodiscard]] std::optional<float> ItemValue(std::string_view currency, std::string_view itemName) const;

private:
    ConfigAnswer() = default;

    nlohmann::json answer_;
    std::unordered_map<std::string, std::unordered_map<std::string, float>> items_;
};

}  // namespace Redeem
