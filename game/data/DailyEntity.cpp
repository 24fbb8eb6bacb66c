/*
 * Decides which sign-in cell can be claimed and keeps the sign-in and online reward counters.
 * Claiming an online reward moves one unit from the waiting counter to today's claimed counter,
 * and a day pass clears both. Fields are changed before UpdateEntity is called, so the save sees
 * the finished state.
 */
#include "game/data/DailyEntity.h"

#include "framework/persist/Record.h"
#include "framework/time/ExtraTime.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

ESignStaus DailyEntity::GetSignStatus(int32_t dayno) const {
    if (SignCount >= dayno) {
        return ESignStaus::ESignSuc;
    }
    // With SignCount 2, only cell 3 can open. Day numbers are compared, not elapsed hours, so a
    // sign-in just before UTC midnight allows the next one just after it.
    if (dayno == SignCount + 1 &&
        ExtraTime::GetTotalDay(ExtraTime::GetUTCTimeStamp()) > ExtraTime::GetTotalDay(LastSignTimeStamp)) {
        return ESignStaus::ESignToday;
    }
    return ESignStaus::ESignCannt;
}

// Counts without checking, so call it only after GetSignStatus gave ESignToday for the cell.
void DailyEntity::SureSignIn(int64_t timeStamp) {
    LastSignTimeStamp = timeStamp;
    SignCount += 1;
    UpdateEntity();
}

void DailyEntity::OnlineRewardGainOnce() {
    if (OnlineCanGainTimes > 0) {
        OnlineCanGainTimes -= 1;
        TodayGainOnlineTimes += 1;
        UpdateEntity();
    }
}

void DailyEntity::AddTodayOnlineSec(float onlineDuration) {
    TodayOnlineSec += static_cast<int64_t>(onlineDuration);
    UpdateEntity();
}

void DailyEntity::ClearOnlineSec() {
    TodayOnlineSec = 0;
    UpdateEntity();
}

void DailyEntity::SetOfflineTimeStamp(int64_t timeStamp) {
    OfflineTimeStamp = timeStamp;
    UpdateEntity();
}

void DailyEntity::PassOneDay() {
    // A count of 6 is kept, so the seventh cell can still be signed.
    if (SignCount > 6) {
        SignCount = 0;
    }
    OnlineCanGainTimes = 0;
    TodayOnlineSec = 0;
    TodayGainOnlineTimes = 0;
    UpdateEntity();
}

void DailyEntity::AddOnlineCanGainTimes() {
    OnlineCanGainTimes += 1;
    UpdateEntity();
}

void DailyEntity::SetLastAutoShownTimestamp(int64_t timestamp) {
    LastAutoShownTimestamp = timestamp;
    UpdateEntity();
}

}  // namespace Game

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::DailyEntity>();
