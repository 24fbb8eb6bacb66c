#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/game/boot/BootWorld.h"
#include "PanelProbe.h"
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

using Norvik::SDK::FX::FXPanel;

class CollectBoot : public ServerTest::ServerHarness {
protected:
    void SetUp() override {
        ServerHarness::SetUp();
        // The development configuration: it covers every cash event of the game, "FreePP" among them.
        StopServer();
        local_->settings().configAnswer = ServerTest::LocalServer::Development(ServerTest::kKey).configAnswer;
        ASSERT_TRUE(local_->settings().configAnswer);
        StartServer([] { return ServerTest::kNowMs; }, Redeem::RandomReviewIds());
        world_ = std::make_unique<::BootTest::BootWorld>(
            dir_ / "device", "http://127.0.0.1:" + std::to_string(port_), ServerTest::kKey);
    }
    void TearDown() override {
        spy_.reset();
        world_.reset();
        ServerHarness::TearDown();
    }

    void BootGame() {
        boot_ = &world_->CreateBoot();
        world_->loop.RunFrame();
        ASSERT_TRUE(boot_->core());
        spy_ = std::make_unique<App::EventSpy>(boot_->core()->Events());
        world_->loop.RunUntil([&] { return spy_->Count("GameStart") > 0; }, 60000);
        ASSERT_EQ(spy_->Count("GameStart"), 1);
        // Cash pops need the redeem SDK open; it opens once the attribution arrives.
        world_->native->Post("setAttributionInfo", R"({"network":"Organic"})");
        world_->loop.RunUntil([&] { return Fx()->FxReady(); }, 10000);
        ASSERT_TRUE(Fx()->FxReady());
    }

    template <class T>
    std::shared_ptr<T> Service() {
        return boot_->core()->Services().Resolve<T>();
    }
    std::shared_ptr<Norvik::SDK::FX::IFX> Fx() { return Service<Norvik::SDK::FX::IFX>(); }

    Core::Vector2 CellPoint(Core::Vector2Int cell) {
        // Cell (x, y) is drawn at (1.8 x + 0.9, 1.8 y + 0.9 - 1.5).
        const Core::Vector3 world{1.8f * static_cast<float>(cell.x) + 0.9f,
                                  1.8f * static_cast<float>(cell.y) + 0.9f - 1.5f, 10.0f};
        const Core::Vector3 screen = Scene::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // Drags the first two neighbouring cells that may start a chain; false when the board has none.
    bool MakeMove() {
        auto stage = Service<Game::Stage::IStage>();
        auto* matrix = dynamic_cast<Game::Stage::IStageMatrix*>(stage.get());
        if (matrix == nullptr) {
            return false;
        }
        for (int y = 0; y < stage->Row(); ++y) {
            for (int x = 0; x < stage->Column(); ++x) {
                for (const Core::Vector2Int step : {Core::Vector2Int{1, 0}, Core::Vector2Int{0, 1}}) {
                    const Core::Vector2Int a{x, y};
                    const Core::Vector2Int b{x + step.x, y + step.y};
                    const Core::Vector2Int chain[] = {a};
                    if (!matrix->IsValidCrood(b) || !matrix->CanConnect(chain, b)) {
                        continue;
                    }
                    Scene::Input::InjectPointerDown(CellPoint(a));
                    world_->loop.RunFrame();
                    Scene::Input::InjectPointerMove(CellPoint(b));
                    world_->loop.RunFrame();
                    Scene::Input::InjectPointerUp(CellPoint(b));
                    world_->loop.RunFrame();
                    return true;
                }
            }
        }
        return false;
    }

    bool PanelOpen() { return CollectTest::PanelOpen(boot_->core()->Services()); }

    // Makes the first scoring move and waits for the panel of its free PayPal pop.
    std::optional<FXPanel> OpenFreePanel() {
        if (!MakeMove()) {
            ADD_FAILURE() << "no two connectable neighbours on the board";
            return std::nullopt;
        }
        world_->loop.RunUntil([&] { return PanelOpen(); }, 10000);
        world_->loop.RunFrames(2);  // the panel starts
        const FXPanel* panel = spy_->Last<FXPanel>(FXPanel::EventName);
        if (panel == nullptr || !PanelOpen()) {
            ADD_FAILURE() << "the PayPal collect panel did not open (cash pop raised: " << (panel != nullptr)
                          << ")";
            return std::nullopt;
        }
        return *panel;
    }

    std::unique_ptr<::BootTest::BootWorld> world_;
    Game::Boot::Boot* boot_ = nullptr;
    std::unique_ptr<App::EventSpy> spy_;
};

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
    // board under its mask until a tap dismisses it.
    EXPECT_EQ(spy_->Count(Game::EPaypalTutorial::EventName), 1);
    auto stage = Service<Game::Stage::IStage>();
    EXPECT_TRUE(CollectTest::GuideShown());
    EXPECT_TRUE(stage->IsLock());
    ASSERT_TRUE(CollectTest::TapGuide());
    world_->loop.RunFrames(2);
    EXPECT_FALSE(CollectTest::GuideShown());
    EXPECT_FALSE(stage->IsLock());
}

INSTANTIATE_TEST_SUITE_P(Ways, CollectWayTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<WayCase>& param) { return param.param.name; });

}  // namespace
