#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CollectBoot.h"
#include "game/data/TaskEntity.h"
#include "GuideProbe.h"
#include "game/event/EPaypalTutorial.h"
#include "game/interfaces/IStage.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/config/IConfig.h"
#include "game/data/ShopEntity.h"
#include "game/event/ECoins.h"
#include "game/event/ETask.h"
#include "game/interfaces/IRewardAnim.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventTipMessage.h"
#include "services/fx/FXMoney.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

using CollectTest::CollectBoot;
using Norvik::Extra::Utils::ExtraTime;

constexpr const char* kBar = "GameUI/UIVexaBtnGroup/";

class BtnGroupTest : public CollectBoot {
protected:
    std::shared_ptr<Game::ShopEntity> Shop() {
        return Service<Norvik::Extra::Persist::IEntity>()->Get<Game::ShopEntity>();
    }
    std::shared_ptr<Game::TaskEntity> Task() {
        return Service<Norvik::Extra::Persist::IEntity>()->Get<Game::TaskEntity>();
    }
    const cfg::Game::TbGlobalConfig& Global() { return *Service<Game::IConfig>()->Global(); }
    void Click(const std::string& button) {
        ASSERT_TRUE(CollectTest::ClickAt(std::string(kBar) + button)) << button;
        world_->loop.RunFrames(5);
    }
};

// ------------------------------------------------------------------------------------------- routing

// The wallet stamp relative to now: none (0), still running, or over.
enum class Stamp { None, Running, Over };

struct RouteCase {
    const char* name;
    const char* button;
    float balance;
    Stamp stamp;
    bool cashoutUsed;
    bool synced;
    const char* opens;   // the screen the click opens; nullptr: none
    bool stampStarted;   // the click set the stamp to now + the wallet wait
};
const RouteCase kRoutes[] = {
    {"PayPalFirstClickStartsTheWallet", "BtnPP", 9.99f, Stamp::None, false, true, "UIVexaPPWalletPre", true},
    {"PayPalWalletRunning", "BtnPP", 9.99f, Stamp::Running, false, true, "UIVexaPPWalletPre", false},
    {"PayPalWalletOverOneTimeCashout", "BtnPP", 9.99f, Stamp::Over, false, true, "UIVexaPPCashout", false},
    {"PayPalWalletOverCashoutUsed", "BtnPP", 9.99f, Stamp::Over, true, true, "UIVexaShopPP", false},
    {"PayPalAtTheFirstItem", "BtnPP", 10.0f, Stamp::None, false, true, "UIVexaShopPP", false},
    {"PayPalAboveTheFirstItem", "BtnPP", 25.0f, Stamp::Running, false, true, "UIVexaShopPP", false},
    {"PayPalUnsynced", "BtnPP", 25.0f, Stamp::None, false, false, nullptr, false},
    // Amazon starts its wait and falls through to the wallet in the same click.
    {"AmazonFirstClickStartsTheWallet", "BtnAM", 0.5f, Stamp::None, false, true, "UIVexaAMWalletPre", true},
    {"AmazonWalletRunning", "BtnAM", 0.5f, Stamp::Running, false, true, "UIVexaAMWalletPre", false},
    {"AmazonWalletOverOneTimeCashout", "BtnAM", 0.5f, Stamp::Over, false, true, "UIVexaAMCashout", false},
    {"AmazonWalletOverCashoutUsed", "BtnAM", 0.5f, Stamp::Over, true, true, "UIVexaShopAM", false},
    {"AmazonUnsynced", "BtnAM", 0.5f, Stamp::None, false, false, nullptr, false},
};

class RouteTest : public BtnGroupTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteTest, BalanceButtonOpensTheRoadsNextScreen) {
    const RouteCase& c = GetParam();
    BootGame();
    const bool pp = std::string(c.button) == "BtnPP";
    const std::string currency = pp ? "PayPal" : "Amazon";
    SetBalance(currency, c.balance);
    auto shop = Shop();
    const int64_t now = ExtraTime::GetUTCTimeStamp();
    const int64_t stamp = c.stamp == Stamp::None ? 0 : c.stamp == Stamp::Running ? now + 100 : now - 1;
    (pp ? shop->PPWalletPreFinishTimeStamp : shop->AMWalletPreFinishTimeStamp) = stamp;
    (pp ? shop->IsUsedCashoutAllPP : shop->IsUsedCashOutAllAM) = c.cashoutUsed;
    ExtraTime::SetIsSynced(c.synced);
    const int tips = spy_->Count(Game::Events::EventTipMessage::EventName);
    Click(c.button);

    const int64_t wait = pp ? Global().VexaPPWalletPreDur() : Global().VexaAMWalletPreDur();
    const int64_t stored = pp ? shop->PPWalletPreFinishTimeStamp : shop->AMWalletPreFinishTimeStamp;
    if (c.stampStarted) {
        EXPECT_GE(stored, now + wait);
        EXPECT_LE(stored, ExtraTime::GetUTCTimeStamp() + wait);
    } else {
        EXPECT_EQ(stored, stamp);
    }
    const std::string screens[] = {"UIVexaPPWalletPre", "UIVexaPPCashout", "UIVexaShopPP",
                                   "UIVexaAMWalletPre", "UIVexaAMCashout", "UIVexaShopAM"};
    for (const std::string& screen : screens) {
        EXPECT_EQ(ScreenOpen(screen), c.opens != nullptr && screen == c.opens) << screen;
    }
    if (c.synced) {
        EXPECT_EQ(spy_->Count(Game::Events::EventTipMessage::EventName), tips);
    } else {
        ASSERT_EQ(spy_->Count(Game::Events::EventTipMessage::EventName), tips + 1);
        EXPECT_EQ(spy_->Last<Game::Events::EventTipMessage>(Game::Events::EventTipMessage::EventName)->Message,
                  "Server time loading failed!");
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<RouteCase>& param) { return param.param.name; });

// ---------------------------------------------------------------------------------------- redeemed items

TEST_F(BtnGroupTest, ATaskRewardRedeemEndsTheRoundsTasksOtherItemsDoNothing) {
    BootGame();
    const int changes = spy_->Count("ETask");
    boot_->core()->Events().Call("EventRedeemOneItem", "default", Game::Events::EventRedeemOneItem{"g1"});
    EXPECT_FALSE(Task()->GainReward);
    EXPECT_EQ(spy_->Count("ETask"), changes);

    boot_->core()->Events().Call("EventRedeemOneItem", "default",
                                   Game::Events::EventRedeemOneItem{"VexaItemNameTaskReward2"});
    EXPECT_TRUE(Task()->GainReward);
    EXPECT_EQ(spy_->Count("ETask"), changes + 1);
    EXPECT_NE(RecordText("TaskEntity_1").find("\"GainReward\":true"), std::string::npos);
}

TEST_F(BtnGroupTest, ADestroyedBarNoLongerHearsRedeems) {
    BootGame();
    Scene::GameObject* bar = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup");
    ASSERT_NE(bar, nullptr);
    Scene::GameObject::Destroy(bar);
    world_->loop.RunFrames(2);
    boot_->core()->Events().Call("EventRedeemOneItem", "default",
                                   Game::Events::EventRedeemOneItem{"VexaItemNameTaskReward1"});
    EXPECT_FALSE(Task()->GainReward);
}

// ------------------------------------------------------------------------------------------- spotlight

class SpotlightTest : public BtnGroupTest {
protected:
    void RaiseTutorial() {
        boot_->core()->Events().Call(Game::EPaypalTutorial::EventName, "default", Game::EPaypalTutorial{});
        world_->loop.RunFrames(2);
    }
};

TEST_F(SpotlightTest, OnlyTheHoleLetsTheTapThroughToThePayPalButton) {
    BootGame();
    SetBalance("PayPal", 2);
    RaiseTutorial();
    ASSERT_TRUE(CollectTest::GuideShown());
    auto stage = Service<Game::Stage::IStage>();
    EXPECT_TRUE(stage->IsLock());

    // The Amazon button lies outside the hole: the mask takes the tap and nothing happens.
    Click("BtnAM");
    EXPECT_TRUE(CollectTest::GuideShown());
    EXPECT_FALSE(ScreenOpen("UIVexaAMWalletPre"));

    Click("BtnPP");
    EXPECT_FALSE(CollectTest::GuideShown());
    EXPECT_TRUE(ScreenOpen("UIVexaPPWalletPre"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaPPWalletPre/Panel/BtnReturn"));
    world_->loop.RunFrames(5);
    EXPECT_FALSE(stage->IsLock()) << "the tutorial's hold on the board went with the press";
}

TEST_F(SpotlightTest, TheMeshIsTheScreenMinusThePayPalButton) {
    BootGame();
    RaiseTutorial();
    // The button: 300 x 100, centred 190 left of and 150 below the top-right corner of 1080 x 1920.
    const float minX = 540 - 190 - 150, maxX = 540 - 190 + 150, minY = 960 - 150 - 50, maxY = 960 - 150 + 50;
    const Core::Vector2 expected[8] = {{-540, -960}, {minX, minY}, {maxX, minY}, {540, -960},
                                       {maxX, maxY}, {540, 960},   {minX, maxY}, {-540, 960}};
    const GuideTest::GuideMesh mesh = GuideTest::HudGuideMesh();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(mesh.vertices[i].x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(mesh.vertices[i].y, expected[i].y, 0.01f) << i;
    }
    const std::vector<int32_t> triangles = {0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3,
                                            6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7};
    EXPECT_EQ(mesh.indices, triangles);
    // The hole stays put: later frames do not rebuild the mesh.
    world_->loop.RunFrames(3);
    EXPECT_EQ(GuideTest::HudGuideMesh().builds, mesh.builds);
}

TEST_F(SpotlightTest, TheTutorialShowsOnceAcrossARestart) {
    BootGame();
    RaiseTutorial();
    ASSERT_TRUE(CollectTest::GuideShown());
    EXPECT_NE(RecordText("ShopEntity_1").find("\"PaypalShopTutorial\":true"), std::string::npos);
    Click("BtnPP");
    RaiseTutorial();
    EXPECT_FALSE(CollectTest::GuideShown());

    spy_.reset();
    world_.reset();
    world_ = std::make_unique<::BootTest::BootWorld>(dir_ / "device", "http://127.0.0.1:" + std::to_string(port_),
                                                     ServerTest::kKey);
    BootGame();
    RaiseTutorial();
    EXPECT_FALSE(CollectTest::GuideShown());
    EXPECT_FALSE(Service<Game::Stage::IStage>()->IsLock());
}

}  // namespace

namespace {

// Coins under the pool's root that are out on a burst.
int CoinsOut() {
    Scene::GameObject* root = Scene::GameObject::Find("[CoinPool]");
    if (root == nullptr) {
        return 0;
    }
    int out = 0;
    for (int i = 0; i < root->transform().childCount(); ++i) {
        out += root->transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    }
    return out;
}

// Money events: which fly 20 coins to their button; every one refreshes the balances.
struct MoneyCase {
    const char* name;
    const char* currency;
    float money;
    const char* topUI;  // named to the reward animations first; nullptr: none
    bool modalOpen;
    int coins;
};
const MoneyCase kMoney[] = {
    {"PayPalWon", "PayPal", 0.5f, nullptr, false, 20},
    {"AmazonWon", "Amazon", 1.0f, nullptr, false, 20},
    {"PayPalWonUnderAModalScreen", "PayPal", 0.5f, nullptr, true, 20},
    {"TopScreenIsTheHud", "PayPal", 0.5f, "GameUI", false, 20},
    {"Refresh", "PayPal", 0.0f, nullptr, false, 0},
    {"Spent", "PayPal", -0.5f, nullptr, false, 0},
    {"OtherCurrency", "PIN_FRAG", 2.0f, nullptr, false, 0},
    {"AnotherTopScreen", "PayPal", 0.5f, "UIOther", false, 0},
};

class MoneyTest : public BtnGroupTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyTest, PositiveCashFliesTwentyCoinsAndEveryEventRefreshes) {
    const MoneyCase& c = GetParam();
    BootGame();
    world_->loop.RunFrames(20);  // the pool's preload
    if (c.topUI != nullptr) {
        Service<Game::IRewardAnim>()->SetTopUI(c.topUI);
    }
    if (c.modalOpen) {
        ASSERT_TRUE(OpenScreen("UIVexaPPWalletPre"));
    }
    SetBalance("PayPal", 3.25f);  // without an event of its own
    boot_->core()->Events().Call("FXMoney", "default", Norvik::SDK::FX::FXMoney(c.currency, c.money));
    EXPECT_EQ(CollectTest::PayPalTitle(), "$3.25");
    world_->loop.RunFrames(25);  // 20 births a frame apart
    EXPECT_EQ(CoinsOut(), c.coins);
    world_->loop.Advance(5000);
    EXPECT_EQ(CoinsOut(), 0) << "every coin is back in the pool";
}

INSTANTIATE_TEST_SUITE_P(Money, MoneyTest, ::testing::ValuesIn(kMoney),
                         [](const ::testing::TestParamInfo<MoneyCase>& param) { return param.param.name; });

TEST_F(BtnGroupTest, FragmentFlightsComeBackAfterTheBarWasHidden) {
    BootGame();
    world_->loop.RunFrames(20);
    Scene::GameObject* bar = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup");
    ASSERT_NE(bar, nullptr);
    bar->SetActive(false);
    bar->SetActive(true);
    Game::Events::ECoins coins;
    coins.ShowFragAnim = true;
    coins.UseTarget = true;
    coins.TargetObj = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup/BtnAM");
    boot_->core()->Events().Call("ECoins", "default", coins);
    world_->loop.RunFrames(25);
    EXPECT_EQ(CoinsOut(), 20);
    world_->loop.Advance(5000);
    EXPECT_EQ(CoinsOut(), 0);
}

TEST_F(BtnGroupTest, CoinsEndAtScaleZeroAndThePunchedIconAtExactlyOne) {
    BootGame();
    world_->loop.RunFrames(20);
    boot_->core()->Events().Call("FXMoney", "default", Norvik::SDK::FX::FXMoney("PayPal", 0.5f));
    world_->loop.Advance(5000);
    Scene::GameObject* icon = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup/BtnPP/icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform().localScale().x, 1.0f);
    EXPECT_EQ(icon->transform().localScale().y, 1.0f);
    Scene::GameObject* root = Scene::GameObject::Find("[CoinPool]");
    ASSERT_NE(root, nullptr);
    ASSERT_GE(root->transform().childCount(), 20);
    for (int i = 0; i < root->transform().childCount(); ++i) {
        EXPECT_EQ(root->transform().GetChild(i)->localScale().x, 0.0f) << i;
    }
}

}  // namespace
