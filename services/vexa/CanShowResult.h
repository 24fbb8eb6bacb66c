#pragma once
// A pop decision: whether a cash pop may show, how it is offered and what it pays.

#include <cmath>
#include <string>

#include "services/vexa/CoinRuleType.h"
#include "services/vexa/PickCondition.h"

namespace VexaNS {

struct CanShowResult {
    std::string currency;  // the currency asked for; empty in a failed decision
    bool isFloat = false;  // the currency keeps fractions
    bool canShow = false;
    std::string reason;  // why not; empty in a positive decision
    PickCondition pickCondition = PickCondition::direct;
    CoinRuleType coinRuleType = CoinRuleType::Unknow;
    float value = 0.0f;  // what the pop pays

    // A positive decision; a value of a currency without fractions is floored to a whole number.
    static CanShowResult Success(std::string currency, bool isFloat, PickCondition pickCondition,
                                 CoinRuleType coinRuleType, float value) {
        CanShowResult r;
        r.currency = std::move(currency);
        r.isFloat = isFloat;
        r.canShow = true;
        r.pickCondition = pickCondition;
        r.coinRuleType = coinRuleType;
        r.value = isFloat ? value : std::floor(value);
        return r;
    }
    static CanShowResult Fail(std::string reason) {
        CanShowResult r;
        r.reason = std::move(reason);
        return r;
    }
};

}  // namespace VexaNS
