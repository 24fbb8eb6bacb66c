/*
 * Keeps the player's balances, progress counters and active days as entries in VexaStore, with no
 * copy of them in the object. Construction counts one opening and asks the network for the time;
 * the answer arrives through a callback and drives the active-day count. Each currency has two
 * entries, the balance and the part paid in by random amounts, and the cash rules read both
 * through the key functions here. ActiveDay saves the store itself, while the cash methods leave
 * that to a call of Save.
 */
#include "services/vexa/VexaAchievementManager.h"

#include "platform/core/Format.h"
#include "platform/core/LocalTime.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaBase.h"
#include "services/vexa/VexaStore.h"

namespace VexaNS {

VexaAchievementManager::VexaAchievementManager(IVexaHost& sdk)
    : self_(std::make_shared<VexaAchievementManager*>(this)) {
    IncOpenTimes();
    // The callbacks hold a weak reference to the cell with this object's address, so an answer
    // that arrives after destruction finds the cell gone and does nothing. Locking keeps the cell
    // alive but not the manager, so destruction must not run concurrently with a callback.
    std::weak_ptr<VexaAchievementManager*> weak = self_;
    VexaApi::GetTimestampFromNetwork(
        sdk,
        [weak](int32_t seconds) {
            if (auto self = weak.lock()) {
                (*self)->GetTimeSuccess(seconds);
            }
        },
        [weak](int64_t code, std::string text) {
            if (auto self = weak.lock()) {
                (*self)->GetTimeFail(code, text);
            }
        });
}

VexaAchievementManager::~VexaAchievementManager() = default;

float VexaAchievementManager::GetCash(std::string_view currency) const {
    return VexaStore::GetFloat(GetCurrencyKey(currency), 0.0f);
}

float VexaAchievementManager::GetRandCash(std::string_view currency) const {
    return VexaStore::GetFloat(GetRandCurrencyKey(currency), 0.0f);
}

VexaAchievementManager& VexaAchievementManager::AddCashWithType(CoinRuleType type, std::string_view currency,
                                                                float value) {
    VexaStore::AddFloat(GetCurrencyKey(currency), value);
    // Fixed amounts raise the balance alone, so they do not move a player up the tiers judged by
    // the random-cash counter.
    if (type == CoinRuleType::Rand) {
        VexaStore::AddFloat(GetRandCurrencyKey(currency), value);
    }
    // Skips the formatting and the extra store reads when debugging is off.
    if (VexaBase::DebugOn()) {
        VexaBase::Log(Core::Format("adding cash type:{0} total add:{1} now:{2} rand add:{3} now:{4}",
                                   ToString(type), value, GetCash(currency),
                                   type == CoinRuleType::Rand ? value : 0.0f, GetRandCash(currency)));
    }
    return *this;
}

VexaAchievementManager& VexaAchievementManager::AddCash(const CanShowResult& decision) {
    return AddCashWithType(decision.coinRuleType, decision.currency, decision.value);
}

VexaAchievementManager& VexaAchievementManager::SubCash(std::string_view currency, float cash) {
    VexaStore::AddFloat(GetCurrencyKey(currency), -cash);
    // Spending is charged in full to the random part as well, which stops at zero. With a balance
    // of 10 and a random part of 4, taking 6 leaves 4 and 0. The balance line above has no such
    // floor.
    float rand = GetRandCash(currency) - cash;
    VexaStore::SetFloat(GetRandCurrencyKey(currency), rand < 0.0f ? 0.0f : rand);
    if (VexaBase::DebugOn()) {
        VexaBase::Log(Core::Format("subing cash  add:{0} total  now:{1} rand now:{2}", cash,
                                   GetCash(currency), GetRandCash(currency)));
    }
    return *this;
}

void VexaAchievementManager::ClearCash(std::string_view currency) {
    VexaStore::SetFloat(GetCurrencyKey(currency), 0.0f);
    VexaStore::SetFloat(GetRandCurrencyKey(currency), 0.0f);
}

int32_t VexaAchievementManager::GetOpenTimes() const {
    return VexaStore::GetInt(OPEN_TIMES, 0);
}
void VexaAchievementManager::IncOpenTimes() {
    VexaStore::AddInt(OPEN_TIMES, 1);
}
void VexaAchievementManager::SetLevel(int32_t level) {
    VexaStore::SetInt(CP_LEVEL, level);
}
int32_t VexaAchievementManager::GetLevel() const {
    return VexaStore::GetInt(CP_LEVEL, 0);
}
void VexaAchievementManager::SetTollgate(int32_t tollgate) {
    VexaStore::SetInt(CP_TOLLGATE, tollgate);
}
int32_t VexaAchievementManager::GetTollgate() const {
    return VexaStore::GetInt(CP_TOLLGATE, 0);
}
int32_t VexaAchievementManager::GetActiveDay() const {
    return VexaStore::GetInt(ACTIVE_DAY, 0);
}
void VexaAchievementManager::IncShowAdNumber() {
    VexaStore::AddInt(SHOW_AD_NUMBER, 1);
}
int32_t VexaAchievementManager::GetShowAdNumber() const {
    return VexaStore::GetInt(SHOW_AD_NUMBER, 0);
}

VexaAchievementManager& VexaAchievementManager::SaveReviewID(std::string_view reviewId) {
    // Appends to one comma-separated text. The first ID is stored with a leading comma, so a
    // reader that splits the text gets an empty first piece.
    VexaStore::SetString(REVIEW_ID, VexaStore::GetString(REVIEW_ID, "") + "," + std::string(reviewId));
    return *this;
}

std::vector<std::pair<std::string, std::string>> VexaAchievementManager::GetAllAchievement() const {
    return VexaStore::GetAll();
}

void VexaAchievementManager::Save() {
    VexaStore::Save();
}

// The cash rules build their reads from this key too, and balances already stored sit under it;
// changing its form would make them read as 0.
std::string VexaAchievementManager::GetCurrencyKey(std::string_view currency) {
    return std::string(CASH_AMOUNT) + "_" + std::string(currency);
}

std::string VexaAchievementManager::GetRandCurrencyKey(std::string_view currency) {
    return std::string(RAND_CASH_AMOUNT) + "_" + std::string(currency);
}

void VexaAchievementManager::GetTimeSuccess(int32_t seconds) {
    // The day comes from the network's time but is cut at the device's local midnight.
    std::string date = Core::LocalTime::FormatLocal(VexaBase::FromTimestamp(seconds), "yyyy-MM-dd");
    VexaBase::Log("call timestamp succes and get " + date);
    ActiveDay(date);
}

void VexaAchievementManager::GetTimeFail(int64_t code, const std::string& text) {
    // No day is counted on failure, and the stored date stays as it was, so a later successful
    // answer is still compared with it.
    VexaBase::Log("cal timestamp error " + std::to_string(code) + " " + text);
}

void VexaAchievementManager::ActiveDay(std::string_view date) {
    // A count of 0 means that no day has been recorded yet, so the first date is stored without a
    // comparison and counts as day 1.
    if (VexaStore::GetInt(ACTIVE_DAY, 0) == 0) {
        VexaStore::SetInt(ACTIVE_DAY, 1);
        VexaStore::SetString(LAST_DATE, date);
        VexaStore::Save();
        return;
    }
    // The fallback text matches no real date, so a missing entry counts as a new day.
    if (VexaStore::GetString(LAST_DATE, "0000-00-00") == date) {
        return;
    }
    // Any other date counts, also an earlier one (the device's time zone moved back).
    VexaBase::Log("date has updated and reset some achieve");
    // Adds one however many days have passed: going from 2024-03-01 to 2024-03-05 raises the count
    // by 1, so it holds days of use, not days since the first run.
    VexaStore::AddInt(ACTIVE_DAY, 1);
    VexaStore::SetString(LAST_DATE, date);
    VexaStore::Save();
}

}  // namespace VexaNS
