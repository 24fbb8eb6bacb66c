#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CollectBoot.h"
#include "FlyGiftProbe.h"
#include "game/config/IConfig.h"
#include "game/event/EventToUIFlyGift.h"
#include "platform/core/Log.h"
#include "services/fx/FXOpen.h"

namespace {

using CollectTest::CollectBoot;
using Game::EFlyGiftState;
using Game::Events::EventToUIFlyGift;

class FlyGiftCompTest : public CollectBoot {
protected:
    int64_t NowMs() { return world_->loop.Now(Loop::TimeKind::Unscaled) / 1000; }
    int Raised(EFlyGiftState state) {
        int n = 0;
        for (const auto& call : spy_->Calls()) {
            const auto* e = std::any_cast<EventToUIFlyGift>(&call.payload);
            n += call.name == EventToUIFlyGift::EventName && e != nullptr && e->State() == state ? 1 : 0;
        }
        return n;
    }
    bool Shown() {
        auto gift = FlyGiftTest::ReadGift();
        return gift && gift->shown;
    }
    // Runs until the gift starts flying; the time it took in ms, or -1 when it did not within limitMs.
    int64_t UntilFlying(int limitMs) {
        const int64_t from = NowMs();
        const int before = Raised(EFlyGiftState::EStartFly);
        if (!world_->loop.RunUntil([&] { return Raised(EFlyGiftState::EStartFly) > before; }, limitMs)) {
            return -1;
        }
        return NowMs() - from;
    }
    void RunTo(int64_t ms) { world_->loop.Advance(static_cast<int>(ms - NowMs())); }
};

// The shipped table's interval runs from the SDK's opening; the flight passes the four corners of each
// of its three legs and the exit, and ends with ETimeUp at 32 s, the button resting outside the panel.
TEST_F(FlyGiftCompTest, FliesAtTheIntervalThroughTwelveWaypointsAndEndsAt32s) {
    BootGame();
    ASSERT_EQ(Service<Game::IConfig>()->Global()->FlyGiftInterval(), 180);
    auto gift = FlyGiftTest::ReadGift();
    ASSERT_TRUE(gift.has_value());
    EXPECT_FALSE(gift->shown);

    // Each second of the interval is one awaited second, so frames add a little to it.
    world_->loop.Advance(179900);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Raised(EFlyGiftState::EStartFly), 0);
    const int64_t more = UntilFlying(5000);
    ASSERT_GE(more, 0) << "not flying by 185 s";
    ASSERT_TRUE(Shown());
    const int64_t start = NowMs();

    gift = FlyGiftTest::ReadGift();
    const float W = gift->panel.x, H = gift->panel.y, w = gift->width;
    ASSERT_GT(W, w);
    const float R = (W - w) / 2, low = H / 6, high = H / 4;
    EXPECT_NEAR(gift->position.x, -(W + w) / 2, 1);
    EXPECT_NEAR(gift->position.y, low, 1);
    std::vector<Core::Vector2> points;
    for (float x : {R, -R, R}) {
        const Core::Vector2 leg[] = {{-x / 2, high}, {0, low}, {x / 2, high}, {x, low}};
        points.insert(points.end(), std::begin(leg), std::end(leg));
    }
    ASSERT_EQ(points.size(), 12u);
    // A frame moves the button by a few units at most.
    constexpr float kFrameSlack = 8;
    for (size_t k = 0; k < points.size(); ++k) {
        RunTo(start + 2500 * static_cast<int64_t>(k + 1));
        gift = FlyGiftTest::ReadGift();
        EXPECT_NEAR(gift->position.x, points[k].x, kFrameSlack) << "waypoint " << k + 1;
        EXPECT_NEAR(gift->position.y, points[k].y, kFrameSlack) << "waypoint " << k + 1;
    }
    RunTo(start + 31900);
    EXPECT_EQ(Raised(EFlyGiftState::ETimeUp), 0);
    RunTo(start + 32100);
    EXPECT_EQ(Raised(EFlyGiftState::ETimeUp), 1);
    gift = FlyGiftTest::ReadGift();
    EXPECT_TRUE(gift->shown);
    EXPECT_NEAR(gift->position.x, R + w, 0.5f);
    EXPECT_NEAR(gift->position.y, low, 0.5f);
    // ETimeUp (at most 100 ms ago) started the next interval.
    const int64_t next = UntilFlying(190000);
    EXPECT_GE(next, 179900);
    EXPECT_LE(next, 180000);
}

// The SDK opening again while the gift waits starts the whole interval over.
TEST_F(FlyGiftCompTest, AnOpeningWhileWaitingRestartsTheInterval) {
    BootGame();
    world_->loop.Advance(100000);
    boot_->core()->Events().Call(Norvik::SDK::FX::FXOpen(true, std::nullopt));
    const int64_t more = UntilFlying(190000);
    EXPECT_GE(more, 180000);
    EXPECT_LE(more, 180100);
}

// A tap opens the screen and stops the flight; the close button and the screen's end raise
// EEnterNextCycle twice, and only one timer runs afterwards. A start while flying changes nothing.
TEST_F(FlyGiftCompTest, ATapOpensTheBoxesAndClosingLeavesOneTimer) {
    BootGame();
    ASSERT_GE(UntilFlying(190000), 0);
    world_->loop.Advance(3000);
    const Core::Vector2 before = FlyGiftTest::ReadGift()->position;
    // The SDK opening again during the flight must not restart anything.
    spy_->Clear();
    boot_->core()->Events().Call(Norvik::SDK::FX::FXOpen(true, std::nullopt));
    world_->loop.Advance(1000);
    EXPECT_EQ(FlyGiftTest::ReadGift()->state, static_cast<int>(EFlyGiftState::EStartFly));
    EXPECT_GT(FlyGiftTest::ReadGift()->position.x, before.x);

    std::vector<std::string> lines;
    auto sink = Core::Log::AddSink([&](Core::LogLevel, std::string_view text) { lines.emplace_back(text); });
    ASSERT_TRUE(CollectTest::ClickAt("GameUI/UIVexaBtnGroup/FlyGift/BtnFlyGift"));
    world_->loop.RunUntil([&] { return ScreenOpen("UIVexaFlyGift"); }, 2000);
    ASSERT_TRUE(ScreenOpen("UIVexaFlyGift"));
    world_->loop.RunFrames(3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OnBtnGiftClick"), lines.end());
    EXPECT_FALSE(Shown());
    // The button's tap and the screen's start both say so.
    EXPECT_EQ(Raised(EFlyGiftState::EGiftClick), 2);
    const Core::Vector2 stopped = FlyGiftTest::ReadGift()->position;
    world_->loop.Advance(2000);
    EXPECT_EQ(FlyGiftTest::ReadGift()->position.x, stopped.x);

    ASSERT_TRUE(CollectTest::ClickAt("UIVexaFlyGift/Panel/BtnClose"));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(ScreenOpen("UIVexaFlyGift"));
    EXPECT_EQ(Raised(EFlyGiftState::EEnterNextCycle), 2);
    EXPECT_GE(UntilFlying(190000), 179000);
    const int flights = Raised(EFlyGiftState::EStartFly);
    world_->loop.Advance(10000);
    EXPECT_EQ(Raised(EFlyGiftState::EStartFly), flights) << "a second timer ran";
}

}  // namespace
