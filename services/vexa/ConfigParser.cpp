/*
 * Maps configured names to concrete rule classes and reads their number texts, so the built
 * objects work on numbers alone. ParsePopRule checks the pacing kind first, then its parameter,
 * then has ParseCoinRule build the coin rule that the new manager will own. An unknown pacing kind
 * is a successful result holding nullptr, whereas an unreadable number is an error status.
 */
#include "services/vexa/ConfigParser.h"

#include <optional>

#include "services/vexa/VexaBase.h"

namespace VexaNS {

std::unique_ptr<BaseCostTotalCashRule> ConfigParser::ParseCashRule(const std::string& currency,
                                                                   const CashRule& rule) {
    if (rule.name == "cost_total") {
        return std::make_unique<CostTotalCashRule>(currency, rule.rules);
    }
    if (rule.name == "rand_cost_total") {
        return std::make_unique<RandCostTotalCashRule>(currency, rule.rules);
    }
    return nullptr;
}

Core::Result<std::unique_ptr<CoinRule>> ConfigParser::ParseCoinRule(const PopRule& rule,
                                                                    const RuleSources& sources) {
    if (rule.coinRuleName == "fixed_coin") {
        std::optional<float> value = VexaBase::ParseFloat(rule.coinNum);
        if (!value) {
            return Core::InvalidArgumentError("the coin_num of event " + rule.eventName + " is not a number");
        }
        return std::unique_ptr<CoinRule>(std::make_unique<FixedCoinRule>(*value));
    }
    // A missing or misspelled coin rule name also ends here, and coinNum is then not read.
    return std::unique_ptr<CoinRule>(std::make_unique<RandCoinRule>(sources.random));
}

Core::Result<std::unique_ptr<BaseEventPopManager>> ConfigParser::ParsePopRule(const PopRule& rule,
                                                                              const RuleSources& sources) {
    using Manager = std::unique_ptr<BaseEventPopManager>;
    const bool rate = rule.name == "event_with_rate";
    const bool interval = rule.name == "event_with_interval";
    const bool coolDown = rule.name == "event_with_cooldown";
    // Checked before any number is read, so a rule of an unknown kind is skipped even when its
    // param is unreadable.
    if (!rate && !interval && !coolDown) {
        return Manager();
    }
    std::optional<int32_t> param = VexaBase::ParseInt(rule.param);
    if (!param) {
        return Core::InvalidArgumentError("the param of event " + rule.eventName + " is not a whole number");
    }
    Core::Result<std::unique_ptr<CoinRule>> coin = ParseCoinRule(rule, sources);
    if (!coin.ok()) {
        return coin.status();
    }
    if (rate) {
        // The coin rule is moved out of the result, whose ok() was checked above; the manager
        // becomes its sole owner.
        return Manager(std::make_unique<EventWithRate>(rule, *std::move(coin), *param, sources.random));
    }
    if (interval) {
        return Manager(std::make_unique<EventWithInterval>(rule, *std::move(coin), *param));
    }
    return Manager(std::make_unique<EventWithCoolDown>(rule, *std::move(coin), *param, sources.utcNow));
}

}  // namespace VexaNS
