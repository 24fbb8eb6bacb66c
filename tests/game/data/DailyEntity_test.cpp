/*
 * Checks the daily record's sign-in cells, its day change and its online reward counters on a game
 * clock that the tests move by hand. Calls change the live record in daily_, and Stored then reads
 * the record file afresh, so a saved value can be told from one that exists only in memory. One
 * test relies on that gap: it sets a field directly and looks whether the next call carried it to
 * the file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/RecordFolder.h"
#include "game/data/DailyEntity.h"

namespace {

using Game::DailyEntity;
using Game::ESignStaus;

constexpr int64_t kDay = 86400;
constexpr int64_t kMidnight = 1700006400;  // a UTC midnight

class DailyRecord : public ::testing::Test, protected GameTest::RecordFolder {
protected:
    // daily_ is fetched before this body runs, so the record is created first and the clock moves
    // to one hour past midnight afterwards.
    DailyRecord() { SetNow(kMidnight + 3600); }
    std::shared_ptr<DailyEntity> daily_ = entity_->Get<DailyEntity>();
};

TEST_F(DailyRecord, FreshText) {
    EXPECT_EQ(FileText("DailyEntity_1"),
              GameTest::kBom +
                  R"({"LastSignTimeStamp":0,"SignCount":0,"TodayGainOnlineTimes":0,"OfflineTimeStamp":0,)"
                  R"("TodayOnlineSec":0,"OnlineCanGainTimes":0,"LastAutoShownTimestamp":0,"Id":1})");
}

TEST_F(DailyRecord, SignStatusAcrossUtcDays) {
    EXPECT_EQ(daily_->GetSignStatus(1), ESignStaus::ESignToday);
    for (int day = 2; day <= 7; ++day) {
        EXPECT_EQ(daily_->GetSignStatus(day), ESignStaus::ESignCannt) << day;
    }

    // Signed at the last second of a day: the next cell opens one second later, at midnight.
    SetNow(kMidnight + kDay - 1);
    daily_->SureSignIn(kMidnight + kDay - 1);
    EXPECT_EQ(daily_->GetSignStatus(1), ESignStaus::ESignSuc);
    EXPECT_EQ(daily_->GetSignStatus(2), ESignStaus::ESignCannt);
    SetNow(kMidnight + kDay);
    // The day number decides, not 24 hours gone by: the stamp 1700092799 lies in day 19676, the
    // clock at 1700092800 in day 19677.
    EXPECT_EQ(daily_->GetSignStatus(2), ESignStaus::ESignToday);
    EXPECT_EQ(daily_->GetSignStatus(3), ESignStaus::ESignCannt);

    // Days missed in between do not break the cycle.
    SetNow(kMidnight + 5 * kDay);
    EXPECT_EQ(daily_->GetSignStatus(2), ESignStaus::ESignToday);
    EXPECT_EQ(Stored<DailyEntity>()->SignCount, 1);
    EXPECT_EQ(Stored<DailyEntity>()->LastSignTimeStamp, kMidnight + kDay - 1);
}

TEST_F(DailyRecord, DayPassStartsANewCycleOnlyAfterAFullOne) {
    struct Case {
        int32_t signCount, after;
    };
    constexpr Case kCases[] = {{7, 0}, {5, 5}, {6, 6}};
    // In all three cases the pass clears the online fields and leaves both stamps alone. The full
    // count of 7 goes back to 0, while 5 and 6 stay as they are.
    for (const Case& c : kCases) {
        daily_->SignCount = c.signCount;
        daily_->LastSignTimeStamp = kMidnight;
        daily_->OfflineTimeStamp = kMidnight + 10;
        daily_->OnlineCanGainTimes = 1;
        daily_->TodayOnlineSec = 99;
        daily_->TodayGainOnlineTimes = 3;
        if (c.signCount == 7) {
            EXPECT_EQ(daily_->GetSignStatus(7), ESignStaus::ESignSuc);
        }
        daily_->PassOneDay();
        auto stored = Stored<DailyEntity>();
        EXPECT_EQ(stored->SignCount, c.after) << c.signCount;
        EXPECT_EQ(stored->OnlineCanGainTimes, 0);
        EXPECT_EQ(stored->TodayOnlineSec, 0);
        EXPECT_EQ(stored->TodayGainOnlineTimes, 0);
        EXPECT_EQ(stored->LastSignTimeStamp, kMidnight);
        EXPECT_EQ(stored->OfflineTimeStamp, kMidnight + 10);
    }
    SetNow(kMidnight + 2 * kDay);
    daily_->SignCount = 0;
    EXPECT_EQ(daily_->GetSignStatus(1), ESignStaus::ESignToday);
}

TEST_F(DailyRecord, OnlineCounters) {
    daily_->AddTodayOnlineSec(12.9f);
    EXPECT_EQ(Stored<DailyEntity>()->TodayOnlineSec, 12);

    // Nothing to claim: no change and no save.
    daily_->SignCount = 3;
    // SignCount was just set to 3 in memory only, so reading 0 from the file proves that this call
    // did not save.
    daily_->OnlineRewardGainOnce();
    EXPECT_EQ(daily_->TodayGainOnlineTimes, 0);
    EXPECT_EQ(Stored<DailyEntity>()->SignCount, 0);

    daily_->AddOnlineCanGainTimes();
    // The claim moves one unit: OnlineCanGainTimes goes from 1 to 0 and TodayGainOnlineTimes from
    // 0 to 1.
    daily_->OnlineRewardGainOnce();
    daily_->SetOfflineTimeStamp(kMidnight + 7);
    auto stored = Stored<DailyEntity>();
    EXPECT_EQ(stored->OnlineCanGainTimes, 0);
    EXPECT_EQ(stored->TodayGainOnlineTimes, 1);
    EXPECT_EQ(stored->OfflineTimeStamp, kMidnight + 7);

    daily_->ClearOnlineSec();
    EXPECT_EQ(Stored<DailyEntity>()->TodayOnlineSec, 0);
}

}  // namespace
