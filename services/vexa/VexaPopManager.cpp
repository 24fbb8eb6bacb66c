/*
 * Builds the pop rules of every configured currency and answers whether an event may pop. A query
 * goes from VexaPopManager to the currency's manager, which takes the next value limit from its
 * cash rule and hands it to the rule of the event. Create must succeed first; a query that finds
 * no match gets a Fail result with the reason.
 */
#include "services/vexa/VexaPopManager.h"

#include "services/vexa/ConfigParser.h"
#include "services/vexa/VexaBase.h"
#include "services/vexa/VexaConfig.h"

namespace VexaNS {

Core::Result<std::unique_ptr<CurrencyPopManager>> CurrencyPopManager::Create(CurrencyConfig config,
                                                                             const RuleSources& sources) {
    std::unique_ptr<CurrencyPopManager> manager(new CurrencyPopManager(std::move(config)));
    // Refers to the manager's own copy, since the config parameter has been moved from.
    const CurrencyConfig& currency = manager->currencyConfig;
    manager->cashRuleManager = ConfigParser::ParseCashRule(currency.currency, currency.cashRule);
    for (const PopRule& rule : currency.popRules) {
        Core::Result<std::unique_ptr<BaseEventPopManager>> parsed = ConfigParser::ParsePopRule(rule, sources);
        if (!parsed.ok()) {
            // Keeps the kind of the error and puts the currency in front of its message.
            return Core::Status(parsed.status().kind(), currency.currency + ": " + parsed.status().message());
        }
        // A successful parse may still hold no manager; such a rule is skipped and leaves an
        // earlier one for the event in place.
        if (*parsed) {
            // A later rule of the same event replaces the earlier one.
            manager->eventPopManagers[rule.eventName] = *std::move(parsed);
        }
    }
    return manager;
}

CanShowResult CurrencyPopManager::CanShow(const std::string& eventName) {
    // The configuration always names a known rule with a tier; without one nothing can be paid.
    if (!cashRuleManager || cashRuleManager->param.empty()) {
        return CanShowResult::Fail("no usable cash rule for " + currencyConfig.currency);
    }
    return EventCanShow(eventName, cashRuleManager->GetNextValueLimit());
}

CanShowResult CurrencyPopManager::EventCanShow(const std::string& eventName, const ValueLimit& limit) {
    auto it = eventPopManagers.find(eventName);
    if (it == eventPopManagers.end()) {
        return CanShowResult::Fail("not found this event pop manager");
    }
    return it->second->CanShowAndCount(currencyConfig.currency, currencyConfig.isFloat, limit);
}

Core::Result<std::unique_ptr<VexaPopManager>> VexaPopManager::Create(const VexaConfig& config,
                                                                     const RuleSources& sources) {
    auto manager = std::make_unique<VexaPopManager>();
    for (const CurrencyConfig& currency : config.currencyMap) {
        VexaBase::Log("add CurrencyPopManager " + currency.currency);
        Core::Result<std::unique_ptr<CurrencyPopManager>> currencyManager =
            CurrencyPopManager::Create(currency, sources);
        if (!currencyManager.ok()) {
            // One bad currency fails the whole creation; the managers built so far are destroyed
            // with the local object.
            return currencyManager.status();
        }
        manager->popManagers.emplace_back(currency.currency, *std::move(currencyManager));
    }
    return manager;
}

CanShowResult VexaPopManager::CanShow(const std::string& currency, const std::string& eventName) {
    // The first match wins, which is enough because Parse keeps currency names unique.
    for (auto& [name, manager] : popManagers) {
        if (name == currency) {
            return manager->CanShow(eventName);
        }
    }
    return CanShowResult::Fail("not find this currency " + currency);
}

}  // namespace VexaNS
