#pragma once
// The pop decision of the open SDK: per currency its cash rule and the pacing of each cash event. Built
// once, when the SDK opens, from the configuration that opened it.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Status.h"
#include "services/vexa/CanShowResult.h"
#include "services/vexa/CashRuleManager.h"
#include "services/vexa/CurrencyConfig.h"
#include "services/vexa/EventPopManager.h"
#include "services/vexa/RuleSources.h"

namespace VexaNS {

class VexaConfig;

class CurrencyPopManager {
public:
    CurrencyConfig currencyConfig;
    std::map<std::string, std::unique_ptr<EventPopManager>, std::less<>> eventPopManagers;
    std::unique_ptr<BaseCostTotalCashRule> cashRuleManager;  // nullptr: neither known rule name

    // InvalidArgument when a pop rule's number does not read.
    static Core::Result<std::unique_ptr<CurrencyPopManager>> Create(CurrencyConfig config,
                                                                    const RuleSources& sources);

    // The value limit first (its log lines appear also for an event without a rule), then the event.
    CanShowResult CanShow(const std::string& eventName);
    CanShowResult EventCanShow(const std::string& eventName, const ValueLimit& limit);

private:
    explicit CurrencyPopManager(CurrencyConfig config) : currencyConfig(std::move(config)) {}
};

class VexaPopManager {
public:
    // Currencies in configuration order.
    std::vector<std::pair<std::string, std::unique_ptr<CurrencyPopManager>>> popManagers;

    // InvalidArgument when a pop rule's "param" or a fixed coin rule's "coin_num" is not a number:
    // such a configuration cannot pace its pops.
    static Core::Result<std::unique_ptr<VexaPopManager>> Create(const VexaConfig& config,
                                                                const RuleSources& sources);

    // Never throws: a missing currency, event or rule is a failed decision with its reason.
    CanShowResult CanShow(const std::string& currency, const std::string& eventName);
};

}  // namespace VexaNS
