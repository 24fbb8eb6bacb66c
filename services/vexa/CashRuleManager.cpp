/*
 * Turns a currency's tier texts into numbers once, then maps its current judge value to the range
 * of amounts for the next pop. GetNextValueLimit asks the derived class for the judge value, lets
 * PickParam choose a tier and copies that tier's range into the result together with the rule's
 * type. The two derived rules differ in the store key they read; both take it from
 * VexaAchievementManager, so they see the same counters that class writes.
 */
#include "services/vexa/CashRuleManager.h"

#include <cassert>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "services/vexa/VexaAchievementManager.h"
#include "services/vexa/VexaBase.h"
#include "services/vexa/VexaStore.h"

namespace VexaNS {
namespace {

std::string Num(float v) {
    return Core::ToString(v);
}

// Splits at ","; pieces may be empty.
std::vector<std::string> Split(const std::string& text) {
    // An empty text still yields one empty piece, so an empty tier text fails the count check in
    // the constructor.
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

}  // namespace

BaseCostTotalCashRule::BaseCostTotalCashRule(std::string currency_, const std::vector<std::string>& rules)
    : currency(std::move(currency_)) {
    for (const std::string& rule : rules) {
        std::vector<std::string> pieces = Split(rule);
        std::optional<float> values[3];
        std::string error;
        if (pieces.size() < 3) {
            error = "the tier has fewer than three pieces";
        } else {
            // Stops at the first unreadable piece, so the logged number, counted from 1, names
            // that one.
            for (int i = 0; i < 3 && error.empty(); ++i) {
                values[i] = VexaBase::ParseFloat(pieces[i]);
                if (!values[i]) {
                    error = "piece " + std::to_string(i + 1) + " is not a number";
                }
            }
        }
        if (!error.empty()) {
            Core::Log::Error("parse the cash rule with exception:" + error + " " + rule);
            continue;
        }
        // Every failure has already moved on to the next rule, so all three optionals hold a value
        // here.
        param.push_back(CostTotalParam{*values[0], *values[1], *values[2]});
    }
}

std::string BaseCostTotalCashRule::ToString() const {
    std::string text = std::string(TypeName()) + "[";
    for (const CostTotalParam& p : param) {
        text += Num(p.minAmount) + "," + Num(p.randMin) + "," + Num(p.randMax) + " ";
    }
    return text + "]";
}

const CostTotalParam& BaseCostTotalCashRule::PickParam(float judge) const {
    assert(!param.empty());
    // Stops at the first following tier that starts above judge, so the result depends on the
    // configured order. With tiers at 0, 10 and 50, a judge of 10 passes the 10 and stops at the
    // 50, giving the tier at 10; 60 falls through to the last one. Writing i + 1 < size() avoids
    // the unsigned wrap of size() - 1.
    for (std::size_t i = 0; i + 1 < param.size(); ++i) {
        if (param[i + 1].minAmount > judge) {
            return param[i];
        }
    }
    return param.back();
}

ValueLimit BaseCostTotalCashRule::GetNextValueLimit() {
    const float judge = GetJudgeValue();
    // PickParam needs at least one tier, so the empty list must be handled before calling it.
    if (param.empty()) {
        return ValueLimit{};  // Unknow: no readable tier
    }
    const CostTotalParam& tier = PickParam(judge);
    VexaBase::Log("pick " + std::string(TypeName()) + " params amount:" + Num(tier.minAmount) + "[" +
                  Num(tier.randMin) + "," + Num(tier.randMax) + "]");
    return ValueLimit{GetCashRuleManagerType(), tier.randMin, tier.randMax};
}

// The judge values are read from the store at each ask, so collected pops move the player up the tiers.
float CostTotalCashRule::GetJudgeValue() const {
    float value = VexaStore::GetFloat(VexaAchievementManager::GetCurrencyKey(currency), 0.0f);
    VexaBase::Log("getting judge value total:" + Num(value));
    return value;
}

float RandCostTotalCashRule::GetJudgeValue() const {
    float value = VexaStore::GetFloat(VexaAchievementManager::GetRandCurrencyKey(currency), 0.0f);
    VexaBase::Log("getting judge value only rand:" + Num(value));
    return value;
}

}  // namespace VexaNS
