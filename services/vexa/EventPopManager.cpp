/*
 * Decides whether one ask for a cash event may pop, and keeps the pacing state up to date
 * afterwards. CanShowAndCount runs the subclass's Judge, draws an amount from the coin rule only
 * if that passes, and then feeds the final decision to Count. The rate rule keeps no state between
 * asks, the interval rule counts asks down, and the cool-down rule remembers the time of the last
 * shown pop.
 */
#include "services/vexa/EventPopManager.h"

#include <chrono>

#include "platform/core/Format.h"
#include "services/vexa/VexaBase.h"

namespace VexaNS {

CanShowResult BaseEventPopManager::CanShowAndCount(const std::string& currency, bool isFloat,
                                                   const ValueLimit& limit) {
    CanShowResult decision;
    if (std::optional<std::string> reason = Judge()) {
        decision = CanShowResult::Fail(std::move(*reason));
    } else {
        const CoinRuleType type = coinRule->GetCoinRuleType();
        const float value = coinRule->GetValue(limit);
        // Zero, a negative amount and NaN all fail this comparison, which is how a coin rule
        // refuses a pop that pacing has let through.
        decision = value > 0.0f ? AddPickCondition(currency, isFloat, type, value)
                                : CanShowResult::Fail("block by value " + Core::ToString(value));
    }
    // Must run for failures too: the interval rule moves on only by seeing blocked asks.
    Count(decision);
    return decision;
}

CanShowResult BaseEventPopManager::AddPickCondition(const std::string& currency, bool isFloat,
                                                    CoinRuleType type, float value) const {
    if (popRule.pickCondition == PickCondition::doubleRule) {
        // An amount of 5 becomes 2.5, which Success keeps for a currency with fractions and floors
        // to 2 for one without.
        return CanShowResult::Success(currency, isFloat, PickCondition::doubleRule, type, value * 0.5f);
    }
    return CanShowResult::Success(currency, isFloat, popRule.pickCondition, type, value);
}

EventWithRate::EventWithRate(PopRule rule, std::unique_ptr<CoinRule> coin, int32_t rate_,
                             Core::IRandom* random)
    : BaseEventPopManager(std::move(rule), std::move(coin)), rate(rate_), random_(random) {}

std::optional<std::string> EventWithRate::Judge() {
    Core::IRandom& random = random_ != nullptr ? *random_ : Core::Randoms::Rules();
    const int d = random.Range(0, 100);
    // With a rate of 30, a draw of 29 passes and a draw of 30 is blocked.
    if (d < rate) {
        return std::nullopt;
    }
    return "block by rate " + std::to_string(d) + " " + std::to_string(rate);
}

std::string EventWithRate::ToString() const {
    return "EventWithRate[event:" + GetEventName() + " rate:" + std::to_string(rate) + "]";
}

std::optional<std::string> EventWithInterval::Judge() {
    if (coolDown != 0) {
        return "block by interval " + std::to_string(coolDown);
    }
    return std::nullopt;
}

void EventWithInterval::Count(const CanShowResult& decision) {
    if (decision.canShow) {
        // With an interval of 2, a shown pop sets 2; the next two asks are blocked and count down
        // to 1 and 0, and the third passes. A pop refused for its value leaves the counter at 0,
        // so the following ask is judged afresh.
        coolDown = interval;
    } else if (coolDown > 0) {
        --coolDown;
    }
}

std::string EventWithInterval::ToString() const {
    return "EventWithInterval[event:" + GetEventName() + " interval:" + std::to_string(interval) + "]";
}

EventWithCoolDown::EventWithCoolDown(PopRule rule, std::unique_ptr<CoinRule> coin, int32_t interval_,
                                     std::function<int64_t()> utcNow)
    : BaseEventPopManager(std::move(rule), std::move(coin)),
      interval(interval_),
      utcNow_(std::move(utcNow)) {}

int64_t EventWithCoolDown::Now() const {
    int64_t utc = utcNow_ ? utcNow_()
                          : std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    // One constant shift from UTC: the local clock's reading would jump at a daylight-saving change and
    // let a cool-down pass an hour early or block an hour too long.
    return VexaBase::ToTimestamp64(utc);
}

std::optional<std::string> EventWithCoolDown::Judge() {
    const int64_t now = Now();
    // The comparison is strict: with lastTs 1000 and an interval of 60, 1060 is still blocked and
    // 1061 passes. A 64-bit lastTs makes the sum 64-bit as well.
    if (lastTs + interval < now) {
        return std::nullopt;
    }
    return "block by time " + std::to_string(lastTs) + " " + std::to_string(interval) + " " +
           std::to_string(now);
}

void EventWithCoolDown::Count(const CanShowResult& decision) {
    if (decision.canShow) {
        // Reads the clock again instead of reusing Judge's reading. A blocked ask leaves lastTs
        // alone, so asking repeatedly does not prolong the wait.
        lastTs = Now();
    }
}

std::string EventWithCoolDown::ToString() const {
    return "EventWithCoolDown[event:" + GetEventName() + " interval:" + std::to_string(interval) + "]";
}

}  // namespace VexaNS
