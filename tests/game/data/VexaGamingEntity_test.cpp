/*
 * Checks the gaming record: its file text, the ad counts kept per fragment for one day, and its
 * plain flags and counters. The ad counts depend on the game clock, so the tests move it between
 * calls; the time of the last counted ad decides whether the counts still belong to today. Results
 * are read from the live record and again from its file through Stored.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/RecordFolder.h"
#include "framework/time/ExtraTime.h"
#include "game/data/VexaGamingEntity.h"

namespace {

using Game::VexaGamingEntity;
using Norvik::Extra::Utils::ExtraTime;

constexpr int64_t kMidnight = 1700006400;  // a UTC midnight; the clock's zone is UTC

class GamingRecord : public ::testing::Test, protected GameTest::RecordFolder {
protected:
    // Runs after gaming_ was fetched, so the record already exists when the clock is set to one
    // hour past midnight.
    GamingRecord() { SetNow(kMidnight + 3600); }
    std::shared_ptr<VexaGamingEntity> gaming_ = entity_->Get<VexaGamingEntity>();
};

TEST_F(GamingRecord, FreshTextAndFragmentAdCounts) {
    EXPECT_EQ(FileText("VexaGamingEntity_1"),
              GameTest::kBom +
                  R"({"FragAdDic":[],"LastFragTime":0,"FirstGame":true,"IsFirstPP":false,"IsFirstAM":false,)"
                  R"("WatchAdCount":0,"RedeemTickCount":0,"PaypalTutorial":false,"Id":1})");

    gaming_->AddFragADCount(7, 1);
    SetNow(kMidnight + 7200);
    gaming_->AddFragADCount(7, 1);
    // Both ads fall on the same day, so they add up to 2 while LastFragTime moves to the later
    // one. An unknown id counts as 0.
    EXPECT_EQ(gaming_->GetFragADCount(7), 2);
    EXPECT_EQ(gaming_->GetFragADCount(8), 0);
    EXPECT_EQ(FileText("VexaGamingEntity_1"),
              GameTest::kBom + R"({"FragAdDic":[{"Key":7,"Value":2}],"LastFragTime":)" +
                  std::to_string(kMidnight + 7200) +
                  R"(,"FirstGame":true,"IsFirstPP":false,"IsFirstAM":false,)"
                  R"("WatchAdCount":0,"RedeemTickCount":0,"PaypalTutorial":false,"Id":1})");
}

TEST_F(GamingRecord, FragmentAdsOfAnEarlierDayDoNotLimitTheNextDayOfTheSameRun) {
    SetNow(kMidnight - 60);  // a minute before midnight
    gaming_->AddFragADCount(7, 10);
    SetNow(kMidnight + 60);
    // Only two minutes have passed, but midnight lies between them, so the ten ads no longer
    // count. After this read the record loaded from the file has no counts either.
    EXPECT_EQ(gaming_->GetFragADCount(7), 0);
    EXPECT_TRUE(Stored<VexaGamingEntity>()->FragAdDic.empty());
    gaming_->AddFragADCount(7, 1);
    // Counting starts again at 1; a record that kept the old day would show 11.
    EXPECT_EQ(Stored<VexaGamingEntity>()->FragAdDic.at(7), 1);
}

TEST_F(GamingRecord, FlagsAndCounters) {
    // Taking a tick from 0 leaves 0, so the count does not go negative. After 2 are added the same
    // call takes one off.
    gaming_->SubTick();
    EXPECT_EQ(Stored<VexaGamingEntity>()->RedeemTickCount, 0);
    gaming_->AddTick(2);
    gaming_->SubTick();
    gaming_->AddWatchAdTimes(3);
    gaming_->SetFirstGame(false);
    gaming_->SetPaypalShopTutorial();
    auto stored = Stored<VexaGamingEntity>();
    EXPECT_EQ(stored->RedeemTickCount, 1);
    EXPECT_EQ(stored->WatchAdCount, 3);
    EXPECT_FALSE(stored->FirstGame);
    EXPECT_TRUE(stored->PaypalTutorial);
}

}  // namespace
