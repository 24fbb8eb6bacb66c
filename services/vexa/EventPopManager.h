#pragma once
// Pacing of the pops of one cash event: whether an ask may show (by chance, by count or by time), what
// it pays (through the rule's coin rule) and how it is offered.
//
// Every ask runs Judge, then Count with the decision made, whichever it was: an interval counts blocked
// asks too. The state lives in memory only, so each run starts unblocked.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Random.h"
#include "services/vexa/CanShowResult.h"
#include "services/vexa/CashRuleManager.h"
#include "services/vexa/CoinRule.h"
#include "services/vexa/PopRule.h"

namespace VexaNS {

class EventPopManager {
public:
    virtual ~EventPopManager() = default;
    virtual const std::string& GetEventName() const = 0;
    virtual CanShowResult CanShowAndCount(const std::string& currency, bool isFloat,
                                          const ValueLimit& limit) = 0;
};

class BaseEventPopManager : public EventPopManager {
public:
    PopRule popRule;
    std::unique_ptr<CoinRule> coinRule;

    BaseEventPopManager(PopRule rule, std::unique_ptr<CoinRule> coin)
        : popRule(std::move(rule)), coinRule(std::move(coin)) {}

    const std::string& GetEventName() const override { return popRule.eventName; }
    CanShowResult CanShowAndCount(const std::string& currency, bool isFloat,
                                  const ValueLimit& limit) override;
    // A block reason, or none to pass.
    virtual std::optional<std::string> Judge() = 0;
    // Sees every decision just made.
    virtual void Count(const CanShowResult& decision) = 0;
    virtual std::string ToString() const = 0;

    // A positive decision offered by the rule's pick condition; a double-rule pop is halved here (the
    // cash service doubles it back), before the flooring of a currency without fractions.
    CanShowResult AddPickCondition(const std::string& currency, bool isFloat, CoinRuleType type,
                                   float value) const;
};

// Passes rate percent of the asks.
class EventWithRate final : public BaseEventPopManager {
public:
    int32_t rate = 0;

    // random: not owned, must outlive this; nullptr: Core::Randoms::Rules() at each draw.
    EventWithRate(PopRule rule, std::unique_ptr<CoinRule> coin, int32_t rate, Core::IRandom* random);
    std::optional<std::string> Judge() override;
    void Count(const CanShowResult&) override {}
    std::string ToString() const override;

private:
    Core::IRandom* random_;
};

// After a shown pop, blocks the next interval asks.
class EventWithInterval final : public BaseEventPopManager {
public:
    int32_t interval = 0;
    int32_t coolDown = 0;

    EventWithInterval(PopRule rule, std::unique_ptr<CoinRule> coin, int32_t intervalSeconds)
        : BaseEventPopManager(std::move(rule), std::move(coin)), interval(intervalSeconds) {}
    std::optional<std::string> Judge() override;
    void Count(const CanShowResult& decision) override;
    std::string ToString() const override;
};

// Lets a pop show only when more than interval seconds have passed since the last shown one, read
// through VexaBase::ToTimestamp (its 64-bit form).
class EventWithCoolDown final : public BaseEventPopManager {
public:
    int32_t interval = 0;
    // VexaBase::ToTimestamp of the last shown pop; 64 bits, so the sums do not wrap in 2038.
    int64_t lastTs = 0;

    // utcNow: UTC seconds; empty: the system clock.
    EventWithCoolDown(PopRule rule, std::unique_ptr<CoinRule> coin, int32_t interval,
                      std::function<int64_t()> utcNow);
    std::optional<std::string> Judge() override;
    void Count(const CanShowResult& decision) override;
    std::string ToString() const override;

private:
    // VexaBase::ToTimestamp64 of the current UTC time.
    int64_t Now() const;

    std::function<int64_t()> utcNow_;
};

}  // namespace VexaNS
