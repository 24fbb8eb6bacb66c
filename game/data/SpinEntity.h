#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/persist/BaseEntity.h"

namespace Game {

// The spin record ("SpinEntity_1"): the spin ticket balance, the free-start stamp and the puzzle
// fragments. Operations that change it save it at once. Main thread only.
struct SpinEntity : Norvik::Extra::Persist::BaseEntity<SpinEntity> {
    int64_t LastTimeStampDays = 0;  // UTC day number of UpdateFreeTimeStamp
    int32_t SpinTimes = 0;
    std::vector<int32_t> RewardList;
    int64_t SpinRewardTick = 0;         // the spin ticket balance the screens show and spend
    int32_t RewardCount = 0;            // tickets won by the last finished game
    int64_t LastVexaSpinTimeStamp = 0;  // UTC seconds of the last granted start; decides the free start
    int64_t VexaSpinTimeStamp = 0;      // UTC seconds of the spin screen's last cycle start
    int32_t RealFragCount = 0;
    std::optional<std::string> FragEmail;  // none until a fragment redeem asked for one

    // A negative i spends.
    void AddSpinRewardTick(int32_t i);
    void SetVexaSpinTimeStamp(int64_t timeStamp);

    // Kept for the stored record; no screen calls these.
    bool IsNeedAd(int64_t timeStamp) const;
    void UpdateFreeTimeStamp(int64_t timeStamp);
    void SpinOnce();
    void ClearTimes();
    void SureGainOtherReward(int32_t times);

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LastTimeStampDays", &SpinEntity::LastTimeStampDays),
                          Member("SpinTimes", &SpinEntity::SpinTimes),
                          Member("RewardList", &SpinEntity::RewardList),
                          Member("SpinRewardTick", &SpinEntity::SpinRewardTick),
                          Member("RewardCount", &SpinEntity::RewardCount),
                          Member("LastVexaSpinTimeStamp", &SpinEntity::LastVexaSpinTimeStamp),
                          Member("VexaSpinTimeStamp", &SpinEntity::VexaSpinTimeStamp),
                          Member("RealFragCount", &SpinEntity::RealFragCount),
                          Member("FragEmail", &SpinEntity::FragEmail)};
    }
};

}  // namespace Game
