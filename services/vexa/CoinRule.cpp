/*
 * Turns the range picked by a cash rule into an amount, either drawn at random or fixed by
 * configuration.
 */
#include "services/vexa/CoinRule.h"

namespace VexaNS {

float RandCoinRule::GetValue(const ValueLimit& limit) {
    Core::IRandom& random = random_ != nullptr ? *random_ : Core::Randoms::Rules();
    return random.Range(limit.minLimit, limit.maxLimit);
}

float FixedCoinRule::GetValue(const ValueLimit& limit) {
    switch (limit.cashRuleManagerType) {
        case CashRuleManagerType::RandCostTotalCashRule:
            return fixedValue;
        case CashRuleManagerType::CostTotalCashRule:
            // With a top of 5, a fixed 4.9 is paid, while 5 gives -1 and blocks the pop.
            return fixedValue < limit.maxLimit ? fixedValue : -1.0f;
        case CashRuleManagerType::Unknow:
            break;
    }
    return -1.0f;
}

}  // namespace VexaNS
