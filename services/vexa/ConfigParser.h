#pragma once
// Builds the rule objects of one currency from its configuration. The numbers of a pop rule travel as
// texts and are read here, when the SDK opens.

#include <memory>
#include <string>

#include "platform/core/Status.h"
#include "services/vexa/CashRule.h"
#include "services/vexa/CashRuleManager.h"
#include "services/vexa/CoinRule.h"
#include "services/vexa/EventPopManager.h"
#include "services/vexa/PopRule.h"
#include "services/vexa/RuleSources.h"

namespace VexaNS {

class ConfigParser {
public:
    // "cost_total" and "rand_cost_total"; any other name: nullptr.
    static std::unique_ptr<BaseCostTotalCashRule> ParseCashRule(const std::string& currency,
                                                                const CashRule& rule);

    // "event_with_interval", "event_with_cooldown" and "event_with_rate", with the coin rule of
    // ParseCoinRule; "param" must be a whole number. nullptr when the rule names no pacing kind
    // (ignored); InvalidArgument when "param" or "coin_num" is not a number.
    static Core::Result<std::unique_ptr<BaseEventPopManager>> ParsePopRule(const PopRule& rule,
                                                                           const RuleSources& sources);

    // "fixed_coin" with its "coin_num"; any other name (or none) a random amount. InvalidArgument when
    // "coin_num" of a fixed rule is not a number.
    static Core::Result<std::unique_ptr<CoinRule>> ParseCoinRule(const PopRule& rule,
                                                                 const RuleSources& sources);
};

}  // namespace VexaNS
