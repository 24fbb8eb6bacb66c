#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "framework/persist/BaseEntity.h"

namespace Game {

// The time-gift record ("TimeGiftEntity_1"): the gift's countdown and the nine trophy slots. Operations
// that change it save it unless said otherwise. Main thread only.
struct TimeGiftEntity : Norvik::Extra::Persist::BaseEntity<TimeGiftEntity> {
    static constexpr int64_t TrophyWaitSeconds = 300;

    int64_t NextTrophyRemainTicks = 0;                // seconds left; 0 or less: claimable
    std::map<int32_t, std::string> TrophyPPMoneyDic;  // collected slot -> the cash event it paid
    int32_t TrophyPPClickCount = 0;

    // A new cycle: no click, no slot, TrophyWaitSeconds to wait.
    void FlushTrophy();
    void ModifyTrophyPPClickCount(int32_t i);
    // Records (or replaces) the slot's cash event name.
    void GainPP(int32_t index, std::string currentPpEvent);
    // True with the event name when slot i was collected.
    bool TryGetGainPP(int32_t i, std::string& s) const;
    // Saves only when store is true.
    void SetNetTrophyMoneyTicks(int64_t ticks, bool store);

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("NextTrophyRemainTicks", &TimeGiftEntity::NextTrophyRemainTicks),
                          Member("TrophyPPMoneyDic", &TimeGiftEntity::TrophyPPMoneyDic),
                          Member("TrophyPPClickCount", &TimeGiftEntity::TrophyPPClickCount)};
    }
};

}  // namespace Game
