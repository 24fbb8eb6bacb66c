#include "services/vexa/VexaPopManager.h"

#include "services/vexa/ConfigParser.h"
#include "services/vexa/VexaBase.h"
#include "services/vexa/VexaConfig.h"

namespace VexaNS {

CurrencyPopManager::CurrencyPopManager(CurrencyConfig config, const RuleSources& sources, std::string* error)
    : currencyConfig(std::move(config)) {
    cashRuleManager = ConfigParser::ParseCashRule(currencyConfig.currency, currencyConfig.cashRule);
    for (const PopRule& rule : currencyConfig.popRules) {
        ConfigParser::PopRuleResult parsed = ConfigParser::ParsePopRule(rule, sources);
        if (!parsed.error.empty()) {
            *error = currencyConfig.currency + ": " + parsed.error;
            return;
        }
        if (parsed.manager) {
            // A later rule of the same event replaces the earlier one.
            eventPopManagers[rule.eventName] = std::move(parsed.manager);
        }
    }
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

std::unique_ptr<VexaPopManager> VexaPopManager::Create(const VexaConfig& config, const RuleSources& sources,
                                                       std::string* error) {
    auto manager = std::make_unique<VexaPopManager>();
    for (const CurrencyConfig& currency : config.currencyMap) {
        VexaBase::Log("add CurrencyPopManager " + currency.currency);
        std::string failed;
        auto currencyManager = std::make_unique<CurrencyPopManager>(currency, sources, &failed);
        if (!failed.empty()) {
            if (error != nullptr) {
                *error = std::move(failed);
            }
            return nullptr;
        }
        manager->popManagers.emplace_back(currency.currency, std::move(currencyManager));
    }
    return manager;
}

CanShowResult VexaPopManager::CanShow(const std::string& currency, const std::string& eventName) {
    for (auto& [name, manager] : popManagers) {
        if (name == currency) {
            return manager->CanShow(eventName);
        }
    }
    return CanShowResult::Fail("not find this currency " + currency);
}

}  // namespace VexaNS
