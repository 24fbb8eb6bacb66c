#pragma once
// The configured price of an item in units, or none when the answer does not list it.

#include "server/ConfigAnswer.h"

#include <optional>
#include <string_view>

inline std::optional<double> ItemValue(const Redeem::ConfigAnswer& answer, std::string_view currency,
                                       std::string_view item) {
    const Redeem::ConfiguredCurrency* configured = answer.Currency(currency);
    if (configured == nullptr) {
        return std::nullopt;
    }
    auto it = configured->items.find(std::string(item));
    if (it == configured->items.end()) {
        return std::nullopt;
    }
    return static_cast<double>(it->second.valueCents) / 100.0;
}
