/*
 * Checks what the PayPal and Amazon collect panels show, play and lead to on a fully booted game.
 * Each test boots first, puts the balance, orders or countdown in place, and only then opens the
 * panel, because the display is expected to reflect that state. Results are read back from the
 * scene by path, and the case tables hold the boundary values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CollectBoot.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/data/RedeemData.h"
#include "game/data/ShopEntity.h"
#include "platform/scene/AudioSource.h"

namespace {

using CollectTest::CollectBoot;

// Both prefixes start below "UIRoot/", which the probe functions add themselves, and end in a
// slash so that a child's name can follow.
constexpr const char* kPP = "UIVexaCollectPP/Panel/";
constexpr const char* kAM = "UIVexaCollectAM/Panel/";

// The tests change the returned entity in place before raising a pop, so it has to be the one the
// running game uses.
std::shared_ptr<Game::ShopEntity> Shop(Game::Boot::Boot& boot) {
    return boot.core()->Services().Resolve<Norvik::Extra::Persist::IEntity>()->Get<Game::ShopEntity>();
}

// The money tip of an ad pop of 0.25 on a PayPal balance, against the first must-show item ("g0", 10)
// unless it already has an order: then the next one ("g1", 400) is the target.
struct TipCase {
    const char* name;
    float balance;
    bool firstOrdered;
    // Balance, then target, with two decimals each.
    const char* progress;
    const char* tip;
};
// The tip is the target minus the balance: 10 - 3.40 = 6.60, and 400 - 3.40 = 396.60 once "g0" is
// ordered. At 12 the difference would be -2 and the tip stops at 0.00, while the bar text keeps
// the real 12.00. The pop's own 0.25 is not counted, or the first case would read 3.65.
constexpr TipCase kTips[] = {
    {"BelowTheFirstItem", 3.40f, false, "3.40/10.00", "Collect another $6.60 to exchange money!"},
    {"AboveTheFirstItem", 12.0f, false, "12.00/10.00", "Collect another $0.00 to exchange money!"},
    {"FirstItemOrdered", 3.40f, true, "3.40/400.00", "Collect another $396.60 to exchange money!"},
};

class CollectTipTest : public CollectBoot, public ::testing::WithParamInterface<TipCase> {};

TEST_P(CollectTipTest, ProgressAndTipAimAtTheFirstItemWithoutOrder) {
    const TipCase& c = GetParam();
    BootGame();
    SetBalance("PayPal", c.balance);
    if (c.firstOrdered) {
        // An order that carries just the item's name is enough to move the target on to the next
        // item.
        auto order = std::make_shared<Game::RedeemData>();
        order->ItemName = "g0";
        Shop(*boot_)->AddRedeem("PayPal", order);
    }
    // Not direct, so the panel comes up in its ad state, the one that shows the progress bar.
    RaisePanel("PayPal", 0.25f, false);
    ASSERT_TRUE(PanelOpen());
    const std::string pp = kPP;
    EXPECT_EQ(CollectTest::TextAt(pp + "TxtAmount"), "$0.25");
    EXPECT_EQ(CollectTest::TextAt(pp + "Prog/Text"), c.progress);
    EXPECT_EQ(CollectTest::TextAt(pp + "TxtTip"), c.tip);
    EXPECT_TRUE(CollectTest::ActiveAt(pp + "Prog")) << "an ad pop shows the bar";
}

INSTANTIATE_TEST_SUITE_P(Tips, CollectTipTest, ::testing::ValuesIn(kTips),
                         [](const ::testing::TestParamInfo<TipCase>& param) { return param.param.name; });

// The Amazon bar and tip show only once the Amazon wallet countdown was started and has run out (the
// stamp minus now below 1); otherwise the ad group moves up to (0, -301, 0).
struct StampCase {
    const char* name;
    bool started;
    int64_t fromNow;  // the finish stamp relative to now, when started
    bool shown;
};
// The edge lies between the third and fourth rows: 1 is not below 1, so the bar stays hidden,
// while 0 is below 1 and shows it. A negative difference passes the same test, so a long finished
// countdown keeps the bar.
constexpr StampCase kStamps[] = {
    {"NotStarted", false, 0, false},
    {"Running", true, 100, false},
    {"OneSecondLeft", true, 1, false},
    {"JustReached", true, 0, true},
    {"LongPast", true, -3600, true},
};

class CollectStampTest : public CollectBoot, public ::testing::WithParamInterface<StampCase> {};

TEST_P(CollectStampTest, AmazonBarAndTipFollowTheWalletCountdown) {
    const StampCase& c = GetParam();
    BootGame();
    // Without a start the stamp is left untouched, which is the "never started" state.
    if (c.started) {
        Shop(*boot_)->AMWalletPreFinishTimeStamp =
            Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp() + c.fromNow;
    }
    RaisePanel("Amazon", 0.25f, false, "LevelAM");
    ASSERT_TRUE(CollectTest::ScreenOpen(boot_->core()->Services(), "UIVexaCollectAM"));
    const std::string am = kAM;
    // The tip is hidden by disabling its Text and the bar by deactivating its object, hence the
    // two different probes.
    EXPECT_EQ(CollectTest::TextEnabled(am + "TxtTip"), c.shown);
    EXPECT_EQ(CollectTest::ActiveAt(am + "Prog"), c.shown);
    const Core::Vector3 moved{0, -301, 0};
    const Core::Vector3 at = CollectTest::LocalPositionAt(am + "StateAd");
    // Compares two truths, so it fails both when the group stays put with the bar hidden and when
    // it moves with the bar shown. Exact comparison works because 0 and -301 have exact float
    // values.
    EXPECT_EQ(at.x == moved.x && at.y == moved.y && at.z == moved.z, !c.shown)
        << "ad group at (" << at.x << ", " << at.y << ", " << at.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Stamps, CollectStampTest, ::testing::ValuesIn(kStamps),
                         [](const ::testing::TestParamInfo<StampCase>& param) { return param.param.name; });

// Only the first free Amazon pop leads to the rating prompt, whichever way its panel closes.
struct RateCase {
    const char* name;
    const char* pop;
    bool rated;
};
// The two rows differ in the pop's name alone, so the name is what decides about the prompt.
constexpr RateCase kRates[] = {{"FreeAM", "FreeAM", true}, {"LevelAM", "LevelAM", false}};

class CollectRateTest : public CollectBoot, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CollectRateTest, AmazonPanelOpensTheRatingPromptAfterFreeAM) {
    const RateCase& c = GetParam();
    BootGame();
    RaisePanel("Amazon", 0.25f, true, c.pop);
    ASSERT_TRUE(ScreenOpen("UIVexaCollectAM"));
    // Closing without collecting shows that the prompt does not depend on the cash being taken.
    ASSERT_TRUE(CollectTest::ClickAt(std::string(kAM) + "BtnNoThanks"));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(ScreenOpen("UIVexaCollectAM"));
    EXPECT_EQ(ScreenOpen("UIRate"), c.rated);
}

INSTANTIATE_TEST_SUITE_P(Rates, CollectRateTest, ::testing::ValuesIn(kRates),
                         [](const ::testing::TestParamInfo<RateCase>& param) { return param.param.name; });

TEST_F(CollectBoot, APanelWithoutDecisionClosesWithoutCollecting) {
    BootGame();
    const float before = Fx()->GetCurrentCash("PayPal");
    VexaNS::CanShowResult refused;  // a failed decision: no currency, no amount
    refused.reason = "vexasdk is not init";
    const Norvik::SDK::FX::FXPanel panel(Norvik::SDK::FX::FXData("LevelPP", "unit-x", refused), true, false);
    // Opened directly and not through an event, so the panel itself has to deal with the failed
    // decision.
    ASSERT_TRUE(CollectTest::OpenScreen(boot_->core()->Services(), "UIVexaCollectPP", {panel}));
    world_->loop.RunFrames(4);
    EXPECT_FALSE(PanelOpen());
    // The logged error proves that the panel ran and refused; a closed panel alone would also fit
    // one that never opened.
    EXPECT_TRUE(world_->log.Contains(Core::LogLevel::Error, "has no decision to show"));
    EXPECT_FLOAT_EQ(Fx()->GetCurrentCash("PayPal"), before);
}

using CollectTest::PlayedClips;

TEST_F(CollectBoot, PanelSoundsAndDollarFlowsRunInRealTime) {
    BootGame();
    // Game time runs at half speed: the second burst still comes 2 s of real time after the start.
    world_->loop.SetTimeScale(0.5f);
    // Cleared before the pop is raised, so the opening sound is still recorded.
    Scene::AudioPlayLog::Clear();
    RaisePanel("PayPal", 0.25f, true);
    ASSERT_TRUE(PanelOpen());
    const std::string pp = kPP;
    EXPECT_TRUE(CollectTest::ParticlePlaying(pp + "DollarFlow1"));
    EXPECT_FALSE(CollectTest::ParticlePlaying(pp + "DollarFlow2"));
    // At half speed 1800 ms of real time are 900 ms of game time. The 200 ms left before the
    // second burst also have to cover the frames RaisePanel has already run.
    world_->loop.Advance(1800);
    EXPECT_FALSE(CollectTest::ParticlePlaying(pp + "DollarFlow2"));
    // Now at least 2100 ms of real time have passed but only a little over 1050 ms of game time,
    // so a burst timed by the game clock would still be missing.
    world_->loop.Advance(300);
    EXPECT_TRUE(CollectTest::ParticlePlaying(pp + "DollarFlow2"));

    ASSERT_TRUE(CollectTest::ClickAt(pp + "BtnNoThanks"));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(PanelOpen());
    const std::vector<std::string> expected{"ui_pop_open", "pp_cash", "ui_pop_close"};
    std::vector<std::string> panelClips;
    for (const std::string& clip : PlayedClips()) {
        // Other parts of the game may play clips meanwhile, so just the panel's three are kept;
        // the comparison then checks their order and that each played once.
        if (clip == "ui_pop_open" || clip == "pp_cash" || clip == "ui_pop_close") {
            panelClips.push_back(clip);
        }
    }
    EXPECT_EQ(panelClips, expected);
}

}  // namespace
