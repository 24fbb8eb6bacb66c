/*
 * Each change to the spin record is made in memory and then saved by UpdateEntity in the same
 * call, so callers have no save of their own to make. UpdateFreeTimeStamp writes the day number
 * that IsNeedAd later compares with.
 */
#include "game/data/SpinEntity.h"

#include "framework/persist/Record.h"
#include "framework/time/ExtraTime.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

void SpinEntity::AddSpinRewardTick(int32_t i) {
    // The sum is not clamped: a balance of 2 with i = -3 becomes -1.
    SpinRewardTick += i;
    UpdateEntity();
}

void SpinEntity::SetVexaSpinTimeStamp(int64_t timeStamp) {
    VexaSpinTimeStamp = timeStamp;
    UpdateEntity();
}

bool SpinEntity::IsNeedAd(int64_t timeStamp) const {
    // Compares whole day numbers, not elapsed time: stamps one minute apart but on either side of
    // midnight give false.
    return LastTimeStampDays == ExtraTime::GetTotalDay(timeStamp);
}

void SpinEntity::UpdateFreeTimeStamp(int64_t timeStamp) {
    LastTimeStampDays = ExtraTime::GetTotalDay(timeStamp);
    UpdateEntity();
}

void SpinEntity::SpinOnce() {
    SpinTimes += 1;
    UpdateEntity();
}

void SpinEntity::ClearTimes() {
    RewardList.clear();
    SpinTimes = 0;
    UpdateEntity();
}

void SpinEntity::SureGainOtherReward(int32_t times) {
    RewardList.push_back(times);
    UpdateEntity();
}

}  // namespace Game

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::SpinEntity>();
