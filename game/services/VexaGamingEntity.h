#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "framework/persist/BaseEntity.h"

namespace Game {

// The redeem gaming record, the entity store's record of its type with Id 1 ("VexaGamingEntity_1").
struct VexaGamingEntity : Norvik::Extra::Persist::BaseEntity<VexaGamingEntity> {
    std::map<int32_t, int32_t> FragAdDic;  // fragment ads of the current local day per gift row id
    int64_t LastFragTime = 0;              // local wall-clock seconds of the last counted fragment ad
    bool FirstGame = true;
    bool IsFirstPP = false;  // the first scoring move's free PayPal pop was requested
    bool IsFirstAM = false;  // the second scoring move's free Amazon pop was requested
    int32_t WatchAdCount = 0;
    int32_t RedeemTickCount = 0;
    bool PaypalTutorial = false;

    // Set the flag and save the record through the entity store.
    void SetFirstPP() {
        IsFirstPP = true;
        UpdateEntity();
    }
    void SetFirsAM() {
        IsFirstAM = true;
        UpdateEntity();
    }
    // Empties the fragment-ad counts of the day and saves.
    void ClearFragADCount() {
        FragAdDic.clear();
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
};

}  // namespace Game
