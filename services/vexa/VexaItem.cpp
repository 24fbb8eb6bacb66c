/*
 * Decides whether an item can be redeemed: the balance is compared first, and conditions are read
 * only if it suffices.
 */
#include "services/vexa/VexaItem.h"

#include <algorithm>

#include "services/vexa/VexaApi.h"

namespace VexaNS {

bool VexaItem::CanBuy() const {
    if (VexaApi::GetCash(currency) < value) {
        return false;
    }
    return std::all_of(conditions.begin(), conditions.end(),
                       [](const VexaItemCondition& condition) { return condition.IsReach(); });
}

}  // namespace VexaNS
