#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CollectBoot.h"
#include "game/event/EPaypalTutorial.h"
#include "game/interfaces/IStage.h"
#include "game/interfaces/IStageMatrix.h"
#include "platform/app/Application.h"
#include "platform/app/EventSpy.h"
#include "platform/core/Format.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "server/ServerHarness.h"
#include "services/ad/ADEvent.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/FXPanel.h"
#include "services/fx/IFX.h"

namespace {

using CollectTest::CollectBoot;
using Norvik::SDK::FX::FXPanel;

TEST_F(CollectBoot, FirstScoringMoveOpensTheFreePayPalPanel) {
    BootGame();
    const float before = Fx()->GetCurrentCash("PayPal");
    auto panel = OpenFreePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(spy_->Count(FXPanel::EventName), 1);
    EXPECT_EQ(panel->Data().Name(), "FreePP");
    EXPECT_EQ(panel->Data().FXResult().currency, "PayPal");

    const auto view = CollectTest::ReadPanel(boot_->core()->Services());
    ASSERT_TRUE(view);
    // The panel shows the pop's own state and amount.
    EXPECT_EQ(view->freeShown, panel->Direct());
    EXPECT_EQ(view->adShown, !panel->Direct());
    EXPECT_EQ(view->amount, Core::Format("${0:N2}", panel->Data().FXResult().value));
    // Modal: the board is locked under it.
    EXPECT_TRUE(Service<Game::Stage::IStage>()->IsLock());
    EXPECT_FLOAT_EQ(Fx()->GetCurrentCash("PayPal"), before);
}

// Each way out of the panel: what is credited, whether the pop stays pending, and the tutorial that
// follows once the awaited "FreePP" has its result.
enum class Way { Claim, RewardGiven, RewardOtherPlacement, NoThanks };
struct WayCase {
    const char* name;
    Way way;
    bool credited;
};
constexpr WayCase kWays[] = {
    {"Claim", Way::Claim, true},
    {"RewardForThePop", Way::RewardGiven, true},
    {"RewardForAnotherPlacement", Way::RewardOtherPlacement, false},
    {"NoThanks", Way::NoThanks, false},
};

class CollectWayTest : public CollectBoot, public ::testing::WithParamInterface<WayCase> {};

TEST_P(CollectWayTest, ClaimOrRewardCreditsThePopAndDismissKeepsItPending) {
    const WayCase& c = GetParam();
    BootGame();
    auto panel = OpenFreePanel();
    ASSERT_TRUE(panel);
    const std::string unitId = panel->Data().UnitId();
    const float value = panel->Data().FXResult().value;
    const float before = Fx()->GetCurrentCash("PayPal");
    ASSERT_GT(value, 0);
    ASSERT_TRUE(Fx()->HasEvent(unitId));
    spy_->Clear();

    auto& events = boot_->core()->Events();
    switch (c.way) {
        case Way::Claim:
            ASSERT_TRUE(panel->Direct()) << "the first free pop is a direct one";
            ASSERT_TRUE(CollectTest::ClickPanel("Panel/StateFree/BtnClaim"));
            break;
        case Way::RewardGiven:
        case Way::RewardOtherPlacement: {
            const std::string place = c.way == Way::RewardGiven ? unitId : "another-placement";
            events.Call(
                Norvik::SDK::AD::ADEvent(place, place, {}, Norvik::SDK::AD::ADStatus::GIVEN, std::nullopt));
            break;
        }
        case Way::NoThanks:
            ASSERT_TRUE(CollectTest::ClickPanel("Panel/BtnNoThanks"));
            break;
    }
    world_->loop.RunFrames(3);

    EXPECT_FALSE(PanelOpen());
    const float after = Fx()->GetCurrentCash("PayPal");
    if (c.credited) {
        EXPECT_NEAR(after, before + value, 1e-4);
        const auto* money = spy_->Last<Norvik::SDK::FX::FXMoney>(Norvik::SDK::FX::FXMoney::EventName);
        ASSERT_NE(money, nullptr);
        EXPECT_FLOAT_EQ(money->Money(), value);
        EXPECT_EQ(spy_->Count(Norvik::SDK::FX::FXMoney::EventName), 1) << "credited once, not twice";
        EXPECT_FALSE(Fx()->HasEvent(unitId));
    } else {
        EXPECT_FLOAT_EQ(after, before);
        EXPECT_EQ(spy_->Count(Norvik::SDK::FX::FXMoney::EventName), 0);
        EXPECT_TRUE(Fx()->HasEvent(unitId)) << "the pop stays pending";
    }
    // The HUD's PayPal balance follows the money event.
    EXPECT_EQ(CollectTest::PayPalTitle(), Core::Format("${0:N2}", after));

    // The PayPal panel reports its result when it goes, so the free pop's tutorial follows: it holds the
    // board under its spotlight until the PayPal button is pressed through the hole.
    EXPECT_EQ(spy_->Count(Game::EPaypalTutorial::EventName), 1);
    auto stage = Service<Game::Stage::IStage>();
    EXPECT_TRUE(CollectTest::GuideShown());
    EXPECT_TRUE(stage->IsLock());
    ASSERT_TRUE(CollectTest::TapGuide());
    world_->loop.RunFrames(5);
    EXPECT_FALSE(CollectTest::GuideShown());
    // The press opens the wallet countdown below the first item and the shop at or above it; either holds
    // the board itself until it closes.
    const std::string next = Fx()->GetCurrentCash("PayPal") < kFirstPayPalItem ? "UIVexaPPWalletPre" : "UIVexaShopPP";
    ASSERT_TRUE(ScreenOpen(next));
    ASSERT_TRUE(CollectTest::ClickAt(next + "/Panel/BtnReturn"));
    world_->loop.RunFrames(5);
    EXPECT_FALSE(stage->IsLock());
}

INSTANTIATE_TEST_SUITE_P(Ways, CollectWayTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<WayCase>& param) { return param.param.name; });

}  // namespace
