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

ConfigParser::CoinRuleResult ConfigParser::ParseCoinRule(const PopRule& rule, const RuleSources& sources) {
    if (rule.coinRuleName == "fixed_coin") {
        std::optional<float> value = VexaBase::ParseFloat(rule.coinNum);
        if (!value) {
            return {nullptr, "the coin_num of event " + rule.eventName + " is not a number"};
        }
        return {std::make_unique<FixedCoinRule>(*value), {}};
    }
    return {std::make_unique<RandCoinRule>(sources.random), {}};
}

ConfigParser::PopRuleResult ConfigParser::ParsePopRule(const PopRule& rule, const RuleSources& sources) {
    const bool rate = rule.name == "event_with_rate";
    const bool interval = rule.name == "event_with_interval";
    const bool coolDown = rule.name == "event_with_cooldown";
    if (!rate && !interval && !coolDown) {
        return {};
    }
    std::optional<int32_t> param = VexaBase::ParseInt(rule.param);
    if (!param) {
        return {nullptr, "the param of event " + rule.eventName + " is not a whole number"};
    }
    CoinRuleResult coin = ParseCoinRule(rule, sources);
    if (!coin.rule) {
        return {nullptr, std::move(coin.error)};
    }
    if (rate) {
        return {std::make_unique<EventWithRate>(rule, std::move(coin.rule), *param, sources.random), {}};
    }
    if (interval) {
        return {std::make_unique<EventWithInterval>(rule, std::move(coin.rule), *param), {}};
    }
    return {std::make_unique<EventWithCoolDown>(rule, std::move(coin.rule), *param, sources.utcNow), {}};
}

}  // namespace VexaNS
