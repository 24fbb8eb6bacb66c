#pragma once

#include <string>
#include <vector>

#include "services/vexa/CashRule.h"
#include "services/vexa/PopRule.h"
#include "services/vexa/VexaItem.h"

namespace VexaNS {

// The configuration of one currency.
struct CurrencyConfig {
    std::string currency;
    bool isFloat = false;  // amounts keep their fractions
    std::vector<VexaItem> items;
    std::vector<PopRule> popRules;
    CashRule cashRule;
};

}  // namespace VexaNS
