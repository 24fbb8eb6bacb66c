#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "framework/persist/BaseEntity.h"
#include "framework/time/ExtraTime.h"

namespace Game {

// The redeem gaming record, the entity store's record of its type with Id 1 ("VexaGamingEntity_1").
// The operations save the record; setting a member directly does not.
struct VexaGamingEntity : Norvik::Extra::Persist::BaseEntity<VexaGamingEntity> {
    std::map<int32_t, int32_t> FragAdDic;  // fragment ads of the current local day per gift row id
    int64_t LastFragTime = 0;              // local wall-clock seconds of the last counted fragment ad
    bool FirstGame = true;
    bool IsFirstPP = false;  // the first scoring move's free PayPal pop was requested
    bool IsFirstAM = false;  // the second scoring move's free Amazon pop was requested
    int32_t WatchAdCount = 0;
    int32_t RedeemTickCount = 0;
    bool PaypalTutorial = false;

    void SetFirstGame(bool b) {
        FirstGame = b;
        UpdateEntity();
    }
    // Set the flag and save the record through the entity store.
    void SetFirstPP() {
        IsFirstPP = true;
        UpdateEntity();
    }
    void SetFirsAM() {
        IsFirstAM = true;
        UpdateEntity();
    }
    // One less, never below 0.
    void SubTick() {
        RedeemTickCount = RedeemTickCount > 0 ? RedeemTickCount - 1 : 0;
        UpdateEntity();
    }
    void AddTick(int32_t count) {
        RedeemTickCount += count;
        UpdateEntity();
    }
    void AddWatchAdTimes(int32_t i) {
        WatchAdCount += i;
        UpdateEntity();
    }
    void SetPaypalShopTutorial() {
        PaypalTutorial = true;
        UpdateEntity();
    }
    // Empties the fragment-ad counts of the day and saves.
    void ClearFragADCount() {
        FragAdDic.clear();
        UpdateEntity();
    }
    // The fragment ads of today for the gift row; 0 when none. Counts of an earlier local day are
    // cleared first, so a run that crosses midnight starts the new day at 0.
    int32_t GetFragADCount(int32_t itemID) {
        ClearPastFragDay();
        auto it = FragAdDic.find(itemID);
        return it != FragAdDic.end() ? it->second : 0;
    }
    // Adds count for the gift row and stamps LastFragTime with the game clock's local time.
    void AddFragADCount(int32_t itemID, int32_t count) {
        ClearPastFragDay();
        FragAdDic[itemID] += count;
        LastFragTime = Norvik::Extra::Utils::ExtraTime::GetLocalTimeStamp();
        UpdateEntity();
    }

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("FragAdDic", &VexaGamingEntity::FragAdDic),
                          Member("LastFragTime", &VexaGamingEntity::LastFragTime),
                          Member("FirstGame", &VexaGamingEntity::FirstGame),
                          Member("IsFirstPP", &VexaGamingEntity::IsFirstPP),
                          Member("IsFirstAM", &VexaGamingEntity::IsFirstAM),
                          Member("WatchAdCount", &VexaGamingEntity::WatchAdCount),
                          Member("RedeemTickCount", &VexaGamingEntity::RedeemTickCount),
                          Member("PaypalTutorial", &VexaGamingEntity::PaypalTutorial)};
    }

private:
    void ClearPastFragDay() {
        using Norvik::Extra::Utils::ExtraTime;
        if (!FragAdDic.empty() &&
            LastFragTime < ExtraTime::ToZeroStamp(ExtraTime::GetLocalTimeStamp(), 0, true)) {
            ClearFragADCount();
        }
    }
};

}  // namespace Game
