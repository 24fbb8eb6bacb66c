#pragma once

#include <string>
#include <vector>

#include "services/vexa/VexaItemCondition.h"

namespace VexaNS {

// A redeem item: what redeeming costs in a currency, and the conditions it asks for.
struct VexaItem {
    std::string currency;  // the currency whose configuration holds it
    std::string name;      // the key by which the game recognises it ("g1", "AllAmount", ...)
    float value = 0.0f;    // the cost, in the currency
    std::vector<VexaItemCondition> conditions;

    // The balance of the currency covers value and every condition is reached (an item without
    // conditions needs only the balance). Reads the SDK's store now; without the SDK object the balance
    // is 0.
    bool CanBuy() const;
};

}  // namespace VexaNS
