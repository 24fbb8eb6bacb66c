#pragma once
// Coin rules: how much a pop pays within the range its cash rule picked.

#include "platform/core/Random.h"
#include "services/vexa/CashRuleManager.h"
#include "services/vexa/CoinRuleType.h"

namespace VexaNS {

class CoinRule {
public:
    virtual ~CoinRule() = default;
    // The amount for a range; 0 or less means the pop may not show.
    virtual float GetValue(const ValueLimit& limit) = 0;
    virtual CoinRuleType GetCoinRuleType() const = 0;
};

// A uniformly random amount between the limits, both included.
class RandCoinRule final : public CoinRule {
public:
    // random: not owned, must outlive the rule; nullptr draws from Core::Randoms::Rules() each time.
    explicit RandCoinRule(Core::IRandom* random = nullptr) : random_(random) {}
    float GetValue(const ValueLimit& limit) override;
    CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Rand; }

private:
    Core::IRandom* random_;
};

// A configured amount: paid as it stands under a random-counter rule, only below the range's top under
// a balance rule (else -1), never without a rule (-1).
class FixedCoinRule final : public CoinRule {
public:
    float fixedValue = 0.0f;

    explicit FixedCoinRule(float value) : fixedValue(value) {}
    float GetValue(const ValueLimit& limit) override;
    CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Fixed; }
};

}  // namespace VexaNS
