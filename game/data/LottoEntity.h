#pragma once
// LottoEntity: the lottery's record ("LottoEntity_1"): the draws, the player's ticket lines and the
// result that waits for the main screen. The operations save the record unless they say otherwise;
// setting a member directly does not.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/persist/BaseEntity.h"
#include "framework/persist/OrderedMap.h"
#include "game/consts/GameConst.h"

namespace Game {

// One draw.
struct LottoRecord {
    int64_t LottoTicks = 0;            // the draw's slot, local wall-clock seconds
    std::vector<int32_t> NormalBalls;  // five distinct numbers 0..59, in draw order
    int32_t ColorBall = 0;             // 0..29; may equal one of the five

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LottoTicks", &LottoRecord::LottoTicks),
                          Member("NormalBalls", &LottoRecord::NormalBalls),
                          Member("ColorBall", &LottoRecord::ColorBall)};
    }
};

// One ticket line; -1 marks a number not picked.
struct UserLotto {
    int32_t Index = 0;  // the line slot the picking screen was opened for
    std::vector<int32_t> NormalBalls;
    int32_t ColorBall = 0;
    int32_t Multi = 0;  // payout multiplier: 1 once picked, one more per raise

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("Index", &UserLotto::Index), Member("NormalBalls", &UserLotto::NormalBalls),
                          Member("ColorBall", &UserLotto::ColorBall), Member("Multi", &UserLotto::Multi)};
    }
};

// A draw as a record of its own, with the colour number as an array. Declared beside the lottery record;
// nothing creates, reads or saves it.
struct LottoRecordEntity : Norvik::Extra::Persist::BaseEntity<LottoRecordEntity> {
    int64_t LottoTicks = 0;
    std::vector<int32_t> NormalBalls;
    std::vector<int32_t> ColorBall;

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LottoTicks", &LottoRecordEntity::LottoTicks),
                          Member("NormalBalls", &LottoRecordEntity::NormalBalls),
                          Member("ColorBall", &LottoRecordEntity::ColorBall)};
    }
};

struct LottoEntity : Norvik::Extra::Persist::BaseEntity<LottoEntity> {
    int64_t LastLottoTicks = 0;  // last line change through the service; draws at or before it skip lines
    int64_t LastDrawTicks = 0;   // slot of the newest recorded draw
    std::vector<LottoRecord> LottoRecords;  // oldest first, at most LOTTO_RECORD_COUNT
    std::vector<UserLotto> UserLottos;      // in the order they were added
    std::optional<LottoRecord> CurrentRecord;  // the draw the last evaluation used
    int32_t MainIndex = 0;                     // the selected line
    bool Given = false;                        // a result waits to be played on the main screen
    float CurrentReward = 0.0f;                // total payout against CurrentRecord
    int32_t PickIndex = 0;                     // lines added since the last clear
    bool IsFirstLotto = false;                 // the free first line has been used
    int32_t TutorialID = 0;                    // 1: main-screen guide done, 2: picking-screen guide done
    Norvik::Extra::Persist::OrderedMap<int32_t> UserHistory;  // winner ticker entries; emptied each draw

    void SetMainIndex(int32_t index) {
        MainIndex = index;
        UpdateEntity();
    }
    void SetGiven(bool given) {
        Given = given;
        UpdateEntity();
    }
    void SetPickIndex() {
        ++PickIndex;
        UpdateEntity();
    }
    void UserLottoClear() {
        UserLottos.clear();
        MainIndex = 0;
        PickIndex = 0;
        UpdateEntity();
    }
    void SetFirstLotto() {
        IsFirstLotto = true;
        UpdateEntity();
    }
    void SaveTutorialID(int32_t tutorialID) {
        TutorialID = tutorialID;
        UpdateEntity();
    }
    // Appends and drops the oldest beyond the limit; saves only when autoSave.
    void AddRecord(LottoRecord record, bool autoSave) {
        LottoRecords.push_back(std::move(record));
        while (LottoRecords.size() > static_cast<size_t>(GameConst::LOTTO_RECORD_COUNT)) {
            LottoRecords.erase(LottoRecords.begin());
        }
        if (autoSave) {
            UpdateEntity();
        }
    }
    // Replace the line at index, or set its multiplier. No save; the caller checks the index.
    void SetLottoNums(std::vector<int32_t> normals, int32_t color, int32_t multi, int32_t index) {
        UserLotto& line = UserLottos.at(static_cast<size_t>(index));
        line = UserLotto{};
        line.NormalBalls = std::move(normals);
        line.ColorBall = color;
        line.Multi = multi;
        Given = false;
    }
    void SetLottoMulti(int32_t index, int32_t multi) { UserLottos.at(static_cast<size_t>(index)).Multi = multi; }
    void SetLastLottoTicks(int64_t ticks) {
        LastLottoTicks = ticks;
        UpdateEntity();
    }
    void SetLastDrawTicks(int64_t ticks) {
        LastDrawTicks = ticks;
        UpdateEntity();
    }
    void SetRewardNum(float reward) {
        CurrentReward = reward;
        UpdateEntity();
    }
    void SetCurrentRecord(LottoRecord record) { CurrentRecord = std::move(record); }

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LastLottoTicks", &LottoEntity::LastLottoTicks),
                          Member("LastDrawTicks", &LottoEntity::LastDrawTicks),
                          Member("LottoRecords", &LottoEntity::LottoRecords),
                          Member("UserLottos", &LottoEntity::UserLottos),
                          Member("CurrentRecord", &LottoEntity::CurrentRecord),
                          Member("MainIndex", &LottoEntity::MainIndex),
                          Member("Given", &LottoEntity::Given),
                          Member("CurrentReward", &LottoEntity::CurrentReward),
                          Member("PickIndex", &LottoEntity::PickIndex),
                          Member("IsFirstLotto", &LottoEntity::IsFirstLotto),
                          Member("TutorialID", &LottoEntity::TutorialID),
                          Member("UserHistory", &LottoEntity::UserHistory)};
    }
};

}  // namespace Game
