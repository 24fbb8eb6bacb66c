#pragma once
// The parsed configuration answer of the redeem server.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/vexa/CurrencyConfig.h"

namespace VexaNS {

class VexaConfig {
public:
    bool isSuccess = false;
    std::optional<std::string> returnType;  // "pass" when the answer does not say; none when refused
    // Currencies in the order the answer first named them; a later entry of a name replaces the earlier
    // one in its place, so names are unique.
    std::vector<CurrencyConfig> currencyMap;

    // The strict reading of an answer text: a configuration, or nullptr when the text is none, not a
    // JSON object, or misses or mistypes a member (logged). Never half-read. A JSON null where a text
    // is allowed reads as the empty text.
    [[nodiscard]] static std::shared_ptr<VexaConfig> Parse(std::optional<std::string_view> text);

    // The currency names in map order.
    std::vector<std::string> GetAllCurrency() const;
    // The currency's own item list (not a copy; it lives as long as this configuration), or nullptr
    // when the map does not hold the currency.
    std::vector<VexaItem>* GetAllItems(std::string_view currency);
    // The currency's configuration, or nullptr.
    const CurrencyConfig* FindCurrency(std::string_view currency) const;

    // The default text of the object: its full class name.
    std::string ToString() const { return "VexaNS.VexaConfig"; }
};

}  // namespace VexaNS
