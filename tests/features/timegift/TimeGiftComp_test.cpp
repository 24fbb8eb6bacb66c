/*
 * Boots the game and checks the time gift button through its label, its hop, its badge and the
 * saved record, while the test moves the loop by hand. NextTrophyRemainTicks counts seconds. Each
 * tick writes the label from the value before taking one off, so the label runs one second ahead
 * of the entity and the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CollectBoot.h"
#include "HudProbe.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/data/TbRedPoint.h"
#include "game/data/TimeGiftEntity.h"
#include "game/interfaces/IRedPoint.h"

namespace {

using CollectTest::CollectBoot;

constexpr const char* kGift = "GameUI/UIVexaBtnGroup/BtnTimeGift";

class TimeGiftTest : public CollectBoot {
protected:
    std::shared_ptr<Game::TimeGiftEntity> Gift() {
        return Service<Norvik::Extra::Persist::IEntity>()->Get<Game::TimeGiftEntity>();
    }
    std::string Text() { return CollectTest::TextAt(std::string(kGift) + "/CountDown").value_or("<none>"); }
    float HopY() { return CollectTest::LocalPositionAt(std::string(kGift) + "/CashParent").y; }
    // Whether the hop moves within ms (the bounce runs).
    bool Hopping(int ms) {
        const float first = HopY();
        bool moved = false;
        // Each frame is counted as 16 ms, so 1500 ms is at most 94 frames. It stops at the first
        // movement; a false answer has used up all the frames, and a running countdown goes on
        // meanwhile.
        for (int spent = 0; spent < ms && !moved; spent += 16) {
            world_->loop.RunFrame();
            moved = HopY() != first;
        }
        return moved;
    }
    bool StoredTicks(int64_t ticks) {
        // Looks in the record's text, so a value set on the entity but not saved does not count.
        return RecordText("TimeGiftEntity_1").find("\"NextTrophyRemainTicks\":" + std::to_string(ticks)) !=
               std::string::npos;
    }
    void Click() {
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(CollectTest::ClickAt(kGift));
        world_->loop.Advance(500);
    }
};

TEST_F(TimeGiftTest, AFreshRecordReadsClaimBouncesAndOpensTheTrophyScreen) {
    BootGame();
    EXPECT_EQ(Text(), "CLAIM");
    // The registration's refresh starts the bounce: up by 30 and back, once every 1.8 s.
    float top = HopY(), rest = HopY();
    // At 16 ms a frame this is 1.92 s, longer than one 1.8 s cycle, so both ends of the hop are
    // seen wherever it starts.
    for (int i = 0; i < 120; ++i) {
        world_->loop.RunFrame();
        top = std::max(top, HopY());
        rest = std::min(rest, HopY());
    }
    EXPECT_NEAR(top - rest, 30.f, 0.5f);
    Click();
    EXPECT_TRUE(ScreenOpen("UIVexaTrophyPP"));
}

TEST_F(TimeGiftTest, TheCountdownShowsEachSecondSavesItAndEndsAtClaimWithoutABounce) {
    BootGame();
    // Starts the wait at 300 seconds: the first tick shows 05:00 and leaves 299.
    Gift()->FlushTrophy();
    world_->loop.Advance(1000);
    EXPECT_EQ(Text(), "05:00");
    EXPECT_TRUE(StoredTicks(299));
    EXPECT_FALSE(Hopping(1500)) << "a running countdown stops the bounce";
    // The wait above took one more tick.
    EXPECT_EQ(Text(), "04:59");
    EXPECT_TRUE(StoredTicks(298));

    // A click while it runs does nothing.
    Click();
    EXPECT_FALSE(ScreenOpen("UIVexaTrophyPP"));

    ASSERT_TRUE(world_->loop.RunUntil([&] { return Gift()->NextTrophyRemainTicks == 0; }, 300 * 1000));
    // The last tick showed 1 and left 0; CLAIM needs one more tick, so the wait below allows a
    // little over a second.
    EXPECT_EQ(Text(), "00:01");
    EXPECT_TRUE(StoredTicks(0));
    EXPECT_TRUE(world_->loop.RunUntil([&] { return Text() == "CLAIM"; }, 1100));
    EXPECT_FALSE(Hopping(1500)) << "running out does not bounce";

    // The next refresh (the badge callback) does.
    auto redPoint = Service<Game::IRedPoint>();
    // The number stays 0; setting it is enough to run the callback.
    redPoint->SetRedPointNum(redPoint->RedPointTable()->Timegift(), 0);
    EXPECT_TRUE(Hopping(500));
    Click();
    EXPECT_TRUE(ScreenOpen("UIVexaTrophyPP"));
}

TEST_F(TimeGiftTest, TheRegistrationsRefreshTakesOneSecondOffARunningCountdown) {
    BootGame();
    Gift()->NextTrophyRemainTicks = 120;
    ASSERT_TRUE(HudTest::ReopenHud(boot_->core()->Services()));
    // Two frames are far less than a second, so the step from 120 to 119 comes from the refresh
    // and not from a timer tick.
    world_->loop.RunFrames(2);
    EXPECT_EQ(Text(), "02:00");
    EXPECT_EQ(Gift()->NextTrophyRemainTicks, 119);
    world_->loop.Advance(1000);
    EXPECT_EQ(Text(), "01:59");
    EXPECT_TRUE(StoredTicks(118));
}

TEST_F(TimeGiftTest, TheBadgeFollowsTheTimeGiftCount) {
    BootGame();
    auto redPoint = Service<Game::IRedPoint>();
    const std::string badge = std::string(kGift) + "/RedPoint";
    EXPECT_FALSE(CollectTest::ActiveAt(badge));
    redPoint->SetRedPointNum(redPoint->RedPointTable()->Timegift(), 1);
    EXPECT_TRUE(CollectTest::ActiveAt(badge));
    redPoint->SetRedPointNum(redPoint->RedPointTable()->Timegift(), 0);
    EXPECT_FALSE(CollectTest::ActiveAt(badge));
}

}  // namespace
