#pragma once
// The meaning of the redeem SDK's stored state: balances and random-cash counters per currency, the
// counters redeem items are conditioned on, review ids, and the active-day rule fed by one server-time
// read per SDK object. Holds no state of its own: everything lives in VexaStore.
//
// Only Save (and the active-day rule) flush; the other writes reach the file with the next flush.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/vexa/CanShowResult.h"
#include "services/vexa/CoinRuleType.h"

namespace VexaNS {

class IVexaHost;

class VexaAchievementManager {
public:
    static constexpr std::string_view ACTIVE_DAY = "active_day";
    static constexpr std::string_view LAST_DATE = "last_date";
    static constexpr std::string_view CASH_AMOUNT = "cash_amount";
    static constexpr std::string_view RAND_CASH_AMOUNT = "rand_cash_amount";
    static constexpr std::string_view SHOW_AD_NUMBER = "show_ad_number";
    static constexpr std::string_view REVIEW_ID = "review_ids";
    static constexpr std::string_view CP_LEVEL = "cp_level";
    static constexpr std::string_view CP_TOLLGATE = "cp_tollgate";
    static constexpr std::string_view OPEN_TIMES = "open_times";

    // Counts the app opening (not flushed) and starts the server-time read on the SDK object, which
    // must outlive this manager's use of it. The read's answer is dropped once this manager is gone.
    explicit VexaAchievementManager(IVexaHost& sdk);
    ~VexaAchievementManager();
    VexaAchievementManager(const VexaAchievementManager&) = delete;
    VexaAchievementManager& operator=(const VexaAchievementManager&) = delete;

    float GetCash(std::string_view currency) const;
    float GetRandCash(std::string_view currency) const;
    // Adds value to the balance, and for Rand also to the random counter (no lower bound for either).
    VexaAchievementManager& AddCashWithType(CoinRuleType type, std::string_view currency, float value);
    VexaAchievementManager& AddCash(const CanShowResult& decision);
    // Subtracts cash from the balance (which may go below 0) and from the random counter (not below 0).
    VexaAchievementManager& SubCash(std::string_view currency, float cash);
    void ClearCash(std::string_view currency);

    int32_t GetOpenTimes() const;
    void IncOpenTimes();
    void SetLevel(int32_t level);
    int32_t GetLevel() const;
    void SetTollgate(int32_t tollgate);
    int32_t GetTollgate() const;
    int32_t GetActiveDay() const;
    void IncShowAdNumber();
    int32_t GetShowAdNumber() const;
    // "review_ids" becomes its old text + "," + reviewId.
    VexaAchievementManager& SaveReviewID(std::string_view reviewId);

    std::vector<std::pair<std::string, std::string>> GetAllAchievement() const;
    void Save();

    static std::string GetCurrencyKey(std::string_view currency);
    static std::string GetRandCurrencyKey(std::string_view currency);

    // The two answers of the time read.
    void GetTimeSuccess(int32_t seconds);
    void GetTimeFail(int64_t code, const std::string& text);
    // Counts a new local date ("yyyy-MM-dd") as one more active day, and flushes when it did.
    void ActiveDay(std::string_view date);

private:
    // The time read's callbacks see this expire when the manager goes.
    std::shared_ptr<VexaAchievementManager*> self_;
};

}  // namespace VexaNS
