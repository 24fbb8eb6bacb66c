/*
 * Maintains the countdown, click count and collected slots of the time gift, saving after each
 * change except a countdown update with store false. Such an update stays in memory until a later
 * call saves the record.
 */
#include "game/data/TimeGiftEntity.h"

#include "framework/persist/Record.h"

namespace Game {

void TimeGiftEntity::FlushTrophy() {
    TrophyPPClickCount = 0;
    TrophyPPMoneyDic.clear();
    NextTrophyRemainTicks = TrophyWaitSeconds;
    UpdateEntity();
}

void TimeGiftEntity::ModifyTrophyPPClickCount(int32_t i) {
    TrophyPPClickCount += i;
    UpdateEntity();
}

void TimeGiftEntity::GainPP(int32_t index, std::string currentPpEvent) {
    TrophyPPMoneyDic[index] = std::move(currentPpEvent);
    UpdateEntity();
}

bool TimeGiftEntity::TryGetGainPP(int32_t i, std::string& s) const {
    // On a miss s keeps its old value, so callers must go by the result and not by the string.
    auto it = TrophyPPMoneyDic.find(i);
    if (it == TrophyPPMoneyDic.end()) {
        return false;
    }
    s = it->second;
    return true;
}

void TimeGiftEntity::SetNetTrophyMoneyTicks(int64_t ticks, bool store) {
    NextTrophyRemainTicks = ticks;
    if (store) {
        UpdateEntity();
    }
}

}  // namespace Game

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::TimeGiftEntity>();
