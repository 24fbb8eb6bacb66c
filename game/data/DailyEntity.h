#pragma once

#include <cstdint>
#include <tuple>

#include "framework/persist/BaseEntity.h"
#include "game/data/ESignStaus.h"

namespace Game {

// The daily record ("DailyEntity_1"): the 7-day sign-in cycle, one cell per UTC day, and the four online
// rewards of a day. Operations that change it save it; the plain setters do not. Main thread only.
struct DailyEntity : Norvik::Extra::Persist::BaseEntity<DailyEntity> {
    int64_t LastSignTimeStamp = 0;  // UTC seconds of the last sign-in; 0 before the first
    int32_t SignCount = 0;          // days signed in the current cycle, 0 to 7
    int32_t TodayGainOnlineTimes = 0;
    int64_t OfflineTimeStamp = 0;  // UTC seconds; the redeem controller's day marker
    int64_t TodayOnlineSec = 0;    // online seconds since the last claim or day pass, as last stored
    int32_t OnlineCanGainTimes = 0;
    int64_t LastAutoShownTimestamp = 0;

    // ESignSuc up to SignCount; ESignToday for the next cell once the UTC day of the game clock is past
    // the day of the last sign; else ESignCannt.
    ESignStaus GetSignStatus(int32_t dayno) const;
    void SureSignIn(int64_t timeStamp);
    // One waiting online reward claimed; nothing (and no save) when none waits.
    void OnlineRewardGainOnce();
    // Adds the whole seconds (the fraction is dropped).
    void AddTodayOnlineSec(float onlineDuration);
    void ClearOnlineSec();
    void SetOfflineTimeStamp(int64_t timeStamp);
    // A new cycle after a full one; the online counters always start over. The stamps stay.
    void PassOneDay();
    void AddOnlineCanGainTimes();
    void SetLastAutoShownTimestamp(int64_t timestamp);

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LastSignTimeStamp", &DailyEntity::LastSignTimeStamp),
                          Member("SignCount", &DailyEntity::SignCount),
                          Member("TodayGainOnlineTimes", &DailyEntity::TodayGainOnlineTimes),
                          Member("OfflineTimeStamp", &DailyEntity::OfflineTimeStamp),
                          Member("TodayOnlineSec", &DailyEntity::TodayOnlineSec),
                          Member("OnlineCanGainTimes", &DailyEntity::OnlineCanGainTimes),
                          Member("LastAutoShownTimestamp", &DailyEntity::LastAutoShownTimestamp)};
    }
};

}  // namespace Game
