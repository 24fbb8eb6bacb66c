#pragma once
// Cash rules: per currency, tiers that pick the range of amounts a pop may pay from a judge value
// (the balance, or the part of it that random amounts paid in).

#include <memory>
#include <string>
#include <vector>

namespace VexaNS {

enum class CashRuleManagerType {
    Unknow = 0,
    CostTotalCashRule = 1,      // judged by the balance
    RandCostTotalCashRule = 2,  // judged by the random-cash counter
};

// The range of amounts the cash rule picked for one decision.
struct ValueLimit {
    CashRuleManagerType cashRuleManagerType = CashRuleManagerType::Unknow;
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
};

// One tier: from minAmount on, amounts between randMin and randMax.
struct CostTotalParam {
    float minAmount = 0.0f;
    float randMin = 0.0f;
    float randMax = 0.0f;
};

class CashRuleManager {
public:
    virtual ~CashRuleManager() = default;
    virtual ValueLimit GetNextValueLimit() = 0;
};

class BaseCostTotalCashRule : public CashRuleManager {
public:
    std::string currency;
    std::vector<CostTotalParam> param;  // configuration order, not sorted

    // Reads each tier text "minAmount,randMin,randMax" (further pieces ignored); an unreadable tier is
    // logged and skipped.
    BaseCostTotalCashRule(std::string currency, const std::vector<std::string>& rules);

    // The type name, then "[", each tier as "min,randMin,randMax " and "]".
    virtual std::string ToString() const;
    ValueLimit GetNextValueLimit() override;
    virtual CashRuleManagerType GetCashRuleManagerType() const = 0;
    virtual float GetJudgeValue() const = 0;
    // The tier of a judge value: the last tier whose minAmount is at most judge, the first tier's own
    // minAmount never compared. Needs a tier.
    const CostTotalParam& PickParam(float judge) const;
    // "CostTotalCashRule" or "RandCostTotalCashRule".
    virtual const char* TypeName() const = 0;
};

class CostTotalCashRule final : public BaseCostTotalCashRule {
public:
    using BaseCostTotalCashRule::BaseCostTotalCashRule;
    CashRuleManagerType GetCashRuleManagerType() const override {
        return CashRuleManagerType::CostTotalCashRule;
    }
    float GetJudgeValue() const override;
    const char* TypeName() const override { return "CostTotalCashRule"; }
};

class RandCostTotalCashRule final : public BaseCostTotalCashRule {
public:
    using BaseCostTotalCashRule::BaseCostTotalCashRule;
    CashRuleManagerType GetCashRuleManagerType() const override {
        return CashRuleManagerType::RandCostTotalCashRule;
    }
    float GetJudgeValue() const override;
    const char* TypeName() const override { return "RandCostTotalCashRule"; }
};

}  // namespace VexaNS
