/*
 * Drives the HUD's reward bar in a booted game, by taps, events and passing frames, and checks
 * what comes of it: screens, coins, badges and scales. BootGame comes first in each test; state is
 * set after it, and event counts are compared with a baseline taken before the step under test.
 * Table rows feed the parameterised tests, one test per row. The timing tests share a start time
 * and a peak scale in their fixture: reopening the HUD sets both, and running to a moment keeps
 * the peak up to date.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "CollectBoot.h"
#include "HudProbe.h"
#include "game/data/TbRedPoint.h"
#include "game/data/VexaGamingEntity.h"
#include "game/interfaces/IRedPoint.h"
#include "platform/loop/MainLoop.h"
#include "services/fx/FXOpen.h"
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
#include "game/event/EventToUIResReward.h"
#include "platform/tween/Tweens.h"
#include "services/fx/FXMoney.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

using CollectTest::CollectBoot;
using Norvik::Extra::Utils::ExtraTime;

// Paths for ClickAt leave out UIRoot, while those for GameObject::Find name it.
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
    // A failed assertion leaves only this helper, not the test that called it. The five frames
    // give the tap and the opening it causes time to finish before the caller looks.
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
    // 9.99 in the table is just below the first item's 10, where the wallet still decides; from
    // 10.0 on, a PayPal click goes to the shop.
    float balance;
    Stamp stamp;
    bool cashoutUsed;
    bool synced;
    const char* opens;   // the screen the click opens; nullptr: none
    bool stampStarted;   // the click set the stamp to now + the wallet wait
};
// Below the first item the stamp decides: none or running gives the wallet, over gives the cashout
// once and the shop after that. At 25 the shop opens although the wallet is still running, so the
// balance outranks the stamp. An unsynced clock outranks both: at 25 nothing opens.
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
    // Taken before the click, so it is a lower bound for whatever time the click reads.
    const int64_t now = ExtraTime::GetUTCTimeStamp();
    // With now at 1000 the stamp is 0, 1100 or 999. The margin of 100 keeps a running wallet from
    // ending while the click is handled.
    const int64_t stamp = c.stamp == Stamp::None ? 0 : c.stamp == Stamp::Running ? now + 100 : now - 1;
    (pp ? shop->PPWalletPreFinishTimeStamp : shop->AMWalletPreFinishTimeStamp) = stamp;
    (pp ? shop->IsUsedCashoutAllPP : shop->IsUsedCashOutAllAM) = c.cashoutUsed;
    ExtraTime::SetIsSynced(c.synced);
    // Only the change from here on counts, whatever tips the boot has raised.
    const int tips = spy_->Count(Game::Events::EventTipMessage::EventName);
    Click(c.button);

    const int64_t wait = pp ? Global().VexaPPWalletPreDur() : Global().VexaAMWalletPreDur();
    const int64_t stored = pp ? shop->PPWalletPreFinishTimeStamp : shop->AMWalletPreFinishTimeStamp;
    // The click reads the clock itself, somewhere between the two readings here. With now at 1000,
    // a wait of 60 and a click at 1001, the stamp is 1061, which lies between 1060 and the later
    // reading plus 60. In the other rows the stamp must not move, or a click would restart the
    // wait.
    if (c.stampStarted) {
        EXPECT_GE(stored, now + wait);
        EXPECT_LE(stored, ExtraTime::GetUTCTimeStamp() + wait);
    } else {
        EXPECT_EQ(stored, stamp);
    }
    const std::string screens[] = {"UIVexaPPWalletPre", "UIVexaPPCashout", "UIVexaShopPP",
                                   "UIVexaAMWalletPre", "UIVexaAMCashout", "UIVexaShopAM"};
    // All six screens are checked, so a row also fails when a second screen opens. The null test
    // comes first because a string must not be compared with a null pointer.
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

// The row's name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Routes, RouteTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<RouteCase>& param) { return param.param.name; });

// ---------------------------------------------------------------------------------------- redeemed items

TEST_F(BtnGroupTest, ATaskRewardRedeemEndsTheRoundsTasksOtherItemsDoNothing) {
    BootGame();
    // The flag alone would not show an event raised for nothing, so the events are counted too.
    const int changes = spy_->Count("ETask");
    boot_->core()->Events().Call("EventRedeemOneItem", "default", Game::Events::EventRedeemOneItem{"g1"});
    EXPECT_FALSE(Task()->GainReward);
    EXPECT_EQ(spy_->Count("ETask"), changes);

    boot_->core()->Events().Call("EventRedeemOneItem", "default",
                                   Game::Events::EventRedeemOneItem{"VexaItemNameTaskReward2"});
    EXPECT_TRUE(Task()->GainReward);
    EXPECT_EQ(spy_->Count("ETask"), changes + 1);
    // The flag has to reach the record's text as well, not just the entity in memory.
    EXPECT_NE(RecordText("TaskEntity_1").find("\"GainReward\":true"), std::string::npos);
}

TEST_F(BtnGroupTest, ADestroyedBarNoLongerHearsRedeems) {
    BootGame();
    Scene::GameObject* bar = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup");
    ASSERT_NE(bar, nullptr);
    Scene::GameObject::Destroy(bar);
    // The frames let the destruction finish; an event sent right away could still find the bar
    // listening.
    world_->loop.RunFrames(2);
    boot_->core()->Events().Call("EventRedeemOneItem", "default",
                                   Game::Events::EventRedeemOneItem{"VexaItemNameTaskReward1"});
    EXPECT_FALSE(Task()->GainReward);
}

// ------------------------------------------------------------------------------------------- spotlight

class SpotlightTest : public BtnGroupTest {
protected:
    // Two frames run before the caller taps or reads the mesh, so the mask is up and laid out by
    // then.
    void RaiseTutorial() {
        boot_->core()->Events().Call(Game::EPaypalTutorial::EventName, "default", Game::EPaypalTutorial{});
        world_->loop.RunFrames(2);
    }
};

TEST_F(SpotlightTest, OnlyTheHoleLetsTheTapThroughToThePayPalButton) {
    BootGame();
    // 2 is below the first item's 10 and the wallet has no stamp yet, so the press later in the
    // test leads to the wallet screen.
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
    // One press does both: it ends the guide and still reaches the button under the hole.
    EXPECT_FALSE(CollectTest::GuideShown());
    EXPECT_TRUE(ScreenOpen("UIVexaPPWalletPre"));
    // The lock is read after the wallet has closed, so the check covers the tutorial and the
    // screen it led to: neither may leave a hold behind.
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaPPWalletPre/Panel/BtnReturn"));
    world_->loop.RunFrames(5);
    EXPECT_FALSE(stage->IsLock()) << "the tutorial's hold on the board went with the press";
}

TEST_F(SpotlightTest, TheMeshIsTheScreenMinusThePayPalButton) {
    BootGame();
    RaiseTutorial();
    // The button: 300 x 100, centred 190 left of and 150 below the top-right corner of 1080 x 1920.
    const float minX = 540 - 190 - 150, maxX = 540 - 190 + 150, minY = 960 - 150 - 50, maxY = 960 - 150 + 50;
    // The origin is the middle of the screen, so the corners are at 540 and 960 either way. The
    // button's centre is (350, 810), which puts the hole at x 200 to 500 and y 760 to 860. Entries
    // 0, 3, 5 and 7 are the screen's corners, 1, 2, 4 and 6 the hole's.
    const Core::Vector2 expected[8] = {{-540, -960}, {minX, minY}, {maxX, minY}, {540, -960},
                                       {maxX, maxY}, {540, 960},   {minX, maxY}, {-540, 960}};
    const GuideTest::GuideMesh mesh = GuideTest::HudGuideMesh();
    // An assertion, since the loop below would read past the end of a shorter list.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(mesh.vertices[i].x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(mesh.vertices[i].y, expected[i].y, 0.01f) << i;
    }
    // Two triangles fill each side around the hole: bottom (0 1 2 3), right (3 2 4 5), top (6 7 5
    // 4) and left (7 6 1 0). Eight triangles make 24 indices, and none of them covers the hole.
    const std::vector<int32_t> triangles = {0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3,
                                            6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7};
    EXPECT_EQ(mesh.indices, triangles);
    // The hole stays put: later frames do not rebuild the mesh.
    world_->loop.RunFrames(3);
    // Reading the mesh would itself rebuild a dirty one, so an equal count means that nothing
    // marked it dirty in those frames.
    EXPECT_EQ(GuideTest::HudGuideMesh().builds, mesh.builds);
}

TEST_F(SpotlightTest, TheTutorialShowsOnceAcrossARestart) {
    BootGame();
    RaiseTutorial();
    ASSERT_TRUE(CollectTest::GuideShown());
    // The record holds the flag as soon as the guide shows, before the press, so the showing
    // counts even if the player never taps.
    EXPECT_NE(RecordText("ShopEntity_1").find("\"PaypalShopTutorial\":true"), std::string::npos);
    // The press takes the guide down first; otherwise the next check could not tell a new showing
    // from the old one.
    Click("BtnPP");
    RaiseTutorial();
    EXPECT_FALSE(CollectTest::GuideShown());

    spy_.reset();
    // The old world has to be gone before the new one is built. Without this reset, make_unique
    // would run first and the assignment would destroy the old world only afterwards, so both
    // would live at once.
    world_.reset();
    // The same device directory is what makes this a restart: the records saved by the first run
    // are there for the second.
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
        // Idle coins stay under the root but inactive, so a coin counts by its own active flag.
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
// Three things must hold for a flight: the currency is PayPal or Amazon, the amount is above zero,
// and the named top screen is the HUD or none. The last four rows each break one of them, the
// amount both at zero and below it.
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
        // This screen is open but not named through SetTopUI, and the coins still fly: the name
        // holds them back, not what is open.
        ASSERT_TRUE(OpenScreen("UIVexaPPWalletPre"));
    }
    SetBalance("PayPal", 3.25f);  // without an event of its own
    boot_->core()->Events().Call("FXMoney", "default", Norvik::SDK::FX::FXMoney(c.currency, c.money));
    // Read before any frame runs, so the event must refresh the title within the call. The balance
    // was set silently, so $3.25 can only come from that refresh.
    EXPECT_EQ(CollectTest::PayPalTitle(), "$3.25");
    world_->loop.RunFrames(25);  // 20 births a frame apart
    // With a birth a frame the twentieth coin is out by about frame 20, and by frame 25 none has
    // landed yet, so the count is the whole burst.
    EXPECT_EQ(CoinsOut(), c.coins);
    world_->loop.Advance(5000);
    EXPECT_EQ(CoinsOut(), 0) << "every coin is back in the pool";
}

INSTANTIATE_TEST_SUITE_P(Money, MoneyTest, ::testing::ValuesIn(kMoney),
                         [](const ::testing::TestParamInfo<MoneyCase>& param) { return param.param.name; });

// Resource rewards: only a positive "Tick" flies, and to the PayPal button, as a PayPal win.
struct ResRewardCase {
    const char* name;
    const char* resName;
    int32_t count;
    const char* topUI;  // named to the reward animations first; nullptr: none
    int coins;
};
// The count decides whether coins fly, not how many: 3 Ticks give the same 20 coins as a PayPal
// win.
const ResRewardCase kResRewards[] = {
    {"Tick", "Tick", 3, nullptr, 20},
    {"TickWithTheHudOnTop", "Tick", 3, "GameUI", 20},
    {"NoTick", "Tick", 0, nullptr, 0},
    {"OtherResource", "PS5", 3, nullptr, 0},
    {"AnotherTopScreen", "Tick", 3, "UIOther", 0},
};

class ResRewardTest : public BtnGroupTest, public ::testing::WithParamInterface<ResRewardCase> {};

TEST_P(ResRewardTest, OnlyAPositiveTickFliesPayPalCoins) {
    const ResRewardCase& c = GetParam();
    BootGame();
    world_->loop.RunFrames(20);
    if (c.topUI != nullptr) {
        Service<Game::IRewardAnim>()->SetTopUI(c.topUI);
    }
    boot_->core()->Events().Call("EventToUIResReward", "default", Game::Events::EventToUIResReward(c.resName, c.count));
    world_->loop.RunFrames(25);
    EXPECT_EQ(CoinsOut(), c.coins);
    world_->loop.Advance(5000);
    EXPECT_EQ(CoinsOut(), 0);
    // Without a flight a scale of 1 would prove nothing, so the icon is looked at only in rows
    // where coins landed.
    if (c.coins > 0) {
        Scene::GameObject* icon = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup/BtnPP/icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->transform().localScale().x, 1.0f) << "the PayPal icon was punched and set back";
    }
}

INSTANTIATE_TEST_SUITE_P(ResRewards, ResRewardTest, ::testing::ValuesIn(kResRewards),
                         [](const ::testing::TestParamInfo<ResRewardCase>& param) { return param.param.name; });

// The pulse takes over the transform: a tween already running on it must not carry on afterwards.
TEST_F(BtnGroupTest, TheCurrencyPulseReplacesTweensOfItsTransformAndEndsAtOne) {
    BootGame();
    world_->loop.RunFrames(2);
    const char* path = "UIRoot/GameUI/UIVexaBtnGroup/BtnAM/icon";
    Scene::GameObject* icon = Scene::GameObject::Find(path);
    ASSERT_NE(icon, nullptr);
    // A long tween towards 3, with most of its time left when the pulse begins. If it lived on, it
    // would still be pulling the scale away from 1 at the end of the test.
    Tween::Scale(icon->transform(), 3.f, 10.f);
    world_->loop.Advance(100);
    ASSERT_TRUE(HudTest::DoCurrencyTween(path));
    world_->loop.Advance(50);
    // Early in the pulse the scale is already near 1.4, which shows that the pulse itself ran and
    // that the scale was not merely set back to 1.
    EXPECT_NEAR(icon->transform().localScale().x, 1.4f, 0.05f);
    world_->loop.Advance(1000);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().y, 1.0f);
}

TEST_F(BtnGroupTest, FragmentFlightsComeBackAfterTheBarWasHidden) {
    BootGame();
    world_->loop.RunFrames(20);
    Scene::GameObject* bar = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup");
    ASSERT_NE(bar, nullptr);
    // The bar is hidden and shown again before the event goes out, so the test is about what
    // hiding leaves behind, not about an event sent to a hidden bar.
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
    // Long enough for the whole burst to land and for the last punch of the icon to end.
    world_->loop.Advance(5000);
    Scene::GameObject* icon = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup/BtnPP/icon");
    ASSERT_NE(icon, nullptr);
    // An exact compare: the punch has to finish on its end value, since a small remainder left by
    // each win could add up.
    EXPECT_EQ(icon->transform().localScale().x, 1.0f);
    EXPECT_EQ(icon->transform().localScale().y, 1.0f);
    Scene::GameObject* root = Scene::GameObject::Find("[CoinPool]");
    ASSERT_NE(root, nullptr);
    // The pool may hold more than the twenty coins of the burst. The loop covers the spare ones
    // too, so they also have to rest at zero.
    ASSERT_GE(root->transform().childCount(), 20);
    for (int i = 0; i < root->transform().childCount(); ++i) {
        EXPECT_EQ(root->transform().GetChild(i)->localScale().x, 0.0f) << i;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------- entry buttons

namespace {

constexpr const char* kDaily = "UIRoot/GameUI/UIVexaBtnGroup/BtnDaily";
constexpr const char* kLotto = "UIRoot/GameUI/UIVexaBtnGroup/BtnLotto";

// Seconds on the loop's own clock; a loop must be current.
double Uptime() {
    return Loop::MainLoop::Current()->RealTime();
}

// An object below the bar, active or not (GameObject::Find sees active ones only).
Scene::GameObject* BelowBar(const std::string& path) {
    // The lookup starts at the bar, which has to be active itself; only the part below it may be
    // hidden.
    Scene::GameObject* bar = Scene::GameObject::Find("UIRoot/GameUI/UIVexaBtnGroup");
    Scene::Transform* t = bar != nullptr ? bar->transform().Find(path) : nullptr;
    return t != nullptr ? &t->gameObject() : nullptr;
}

bool Shown(const char* path) {
    Scene::GameObject* object = Scene::GameObject::Find(path);
    return object != nullptr && object->activeInHierarchy();
}

// Goes through BelowBar, so the scale can be read while the button is hidden; -1 means there is no
// button.
float LottoScale() {
    Scene::GameObject* object = BelowBar("BtnLotto");
    return object != nullptr ? object->transform().localScale().x : -1;
}

class EntryTest : public BtnGroupTest {
protected:
    // A new HUD with the redeem gaming record's first-game flag as given (the boot's HUD cleared it).
    void ReopenHud(bool firstGame) {
        world_->loop.RunFrames(2);  // the boot's HUD has started
        // Written after the boot's HUD has cleared the flag and before the new bar starts. Set any
        // earlier, it would be cleared again; set any later, the bar would have started without
        // it.
        Service<Norvik::Extra::Persist::IEntity>()->Get<Game::VexaGamingEntity>()->FirstGame = firstGame;
        ASSERT_TRUE(HudTest::ReopenHud(boot_->core()->Services()));
        // The zero point for looks counted from the HUD's start: the new bar is attached but has
        // not had a frame yet.
        start_ = Uptime();
        world_->loop.RunFrames(2);  // the bar starts
        peak_ = 0;
    }
    // Runs frames until the uptime reaches at, keeping the largest scale of the shown lottery button.
    void RunTo(double at) {
        // Stops on the first frame at or past the time, so a look may come up to a frame late, and
        // a time already past runs no frame. The scale is sampled after each frame because a pop
        // rises and falls between two looks.
        while (Uptime() < at) {
            world_->loop.RunFrame();
            if (Shown(kLotto)) {
                peak_ = std::max(peak_, LottoScale());
            }
        }
    }
    // The posted attribution lets the SDK open; frames then run until it reports ready or the
    // limit is reached, and the assertion tells the two apart.
    void OpenSdk() {
        world_->native->Post("setAttributionInfo", R"({"network":"Organic"})");
        world_->loop.RunUntil([&] { return Fx()->FxReady(); }, 10000);
        ASSERT_TRUE(Fx()->FxReady());
    }

    // Uptime at which the new HUD was opened.
    double start_ = 0;
    // Largest scale of the shown lottery button since the last look.
    float peak_ = 0;
};

// One look at the delayed buttons. at: uptime in seconds, or seconds after the HUD's start.
struct Look {
    double at;
    bool sinceStart;
    bool daily;
    bool lotto;
    bool ticking;  // the one-second interval still runs
    float peak;    // the largest scale of the shown lottery button since the last look; 0: never shown
};
struct ReadinessCase {
    const char* name;
    bool firstGame;
    bool sdkAtStart;  // otherwise it opens at 30 s of uptime
    // At the SDK's opening, as the bar's handler leaves them (only when it opens late).
    bool dailyAtOpen, lottoAtOpen;
    std::vector<Look> looks;  // before the opening: at < 30 and not sinceStart; after: the rest
};
// The looks stand on either side of each delay: 59.5 and 61 around the 60 s mark, 119.5 and 121
// around 120 s. The bar checks once a second, so a look a full second after the mark is sure to
// come after the tick that acts on it. The interval ends with the last button: by 61 s in a later
// game, by 121 s in a first one. A peak of 1.2 marks a pop, 1 a button that was simply there.
const ReadinessCase kReadiness[] = {
    // The readiness step shows the daily button early; the first tick hides it until 60 s.
    {"LaterGameReadyAtStart", false, true, false, false,
     {{0.45, true, true, true, true, 1.2f},
      {1.5, true, false, true, true, 1},
      {59.5, false, false, true, true, 1},
      {61, false, true, true, false, 1}}},
    // The lottery button shown by the readiness step stays until the 60 s tick, then pops in at 120 s.
    {"FirstGameReadyAtStart", true, true, false, false,
     {{0.45, true, true, true, true, 1},
      {1.5, true, false, true, true, 1},
      {59.5, false, false, true, true, 1},
      {61, false, true, false, true, 1},
      {119.5, false, true, false, true, 0},
      {121, false, true, true, false, 1.2f}}},
    // The opening shows every button, the lottery one without a pop (the readiness step came first).
    {"LaterGameSdkOpensAt30", false, false, true, true,
     {{0.45, true, false, false, true, 0},
      {31.5, false, false, true, true, 1},
      {61, false, true, true, false, 1}}},
    // The lottery rule runs last at the opening and hides its button again.
    {"FirstGameSdkOpensAt30", true, false, true, false,
     {{0.45, true, false, false, true, 0},
      {61, false, true, false, true, 0},
      {121, false, true, true, false, 1.2f}}},
};

class ReadinessTest : public EntryTest, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(ReadinessTest, DailyAndLotteryButtonsKeepTheirDelays) {
    const ReadinessCase& c = GetParam();
    BootGame(c.sdkAtStart);
    // Registered before the new bar's handler, so it is called after it.
    std::optional<std::pair<bool, bool>> atOpen;
    // Declared after atOpen and so destroyed before it, which keeps the handler's reference good
    // for as long as the handler is registered.
    Core::Subscription seen = boot_->core()->Events().Register(
        Norvik::SDK::FX::FXOpen::EventName, "default", [&](const std::any&) {
            // Looks from inside the event; a tick or a frame later could already have changed the
            // buttons.
            atOpen = std::make_pair(Shown(kDaily), Shown(kLotto));
        });
    ReopenHud(c.firstGame);
    // The look before the opening comes 0.45 s after the start: a start at 28.9 puts it at 29.35,
    // still short of 30.
    ASSERT_LT(start_, 29.0) << "the boot took too long for the opening at 30 s";
    // A first game waits twice the daily delay, so its lottery button comes one daily delay after
    // the daily one: 120 s against 60 s in the table.
    EXPECT_FLOAT_EQ(HudTest::LottoDuration(), c.firstGame ? 2.f * static_cast<float>(Global().DailyBtnDelayDur()) : 0.f);
    bool opened = c.sdkAtStart;
    for (const Look& look : c.looks) {
        const double at = look.sinceStart ? start_ + look.at : look.at;
        // Runs once, ahead of the first look at or after 30 s. For the look at 31.5 the loop goes
        // to 30, opens the SDK, compares what the buttons were inside the event, and only then
        // runs on to 31.5.
        if (!opened && at >= 30) {
            RunTo(30);
            OpenSdk();
            opened = true;
            ASSERT_TRUE(atOpen);
            EXPECT_EQ(atOpen->first, c.dailyAtOpen);
            EXPECT_EQ(atOpen->second, c.lottoAtOpen);
        }
        RunTo(at);
        SCOPED_TRACE(testing::Message() << "at " << Uptime() << " s");
        EXPECT_EQ(Shown(kDaily), look.daily);
        EXPECT_EQ(Shown(kLotto), look.lotto);
        EXPECT_EQ(HudTest::DelaysTicking(), look.ticking);
        // The peak tells a button that popped in from one that was just switched on, which the
        // final scale of 1 cannot. The tolerance is there because the sampled frames may miss the
        // very top.
        EXPECT_NEAR(peak_, look.peak, 0.02f);
        if (look.lotto) {
            EXPECT_FLOAT_EQ(LottoScale(), 1.f);
        }
        // Every other entry button follows the SDK alone.
        for (const char* other : {"BtnSpin", "BtnTimeGift", "BtnTask", "BtnPP", "BtnAM"}) {
            EXPECT_EQ(Shown((std::string("UIRoot/GameUI/UIVexaBtnGroup/") + other).c_str()), opened) << other;
        }
        // Each look judges only the stretch since the one before it.
        peak_ = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Readiness, ReadinessTest, ::testing::ValuesIn(kReadiness),
                         [](const ::testing::TestParamInfo<ReadinessCase>& param) { return param.param.name; });

TEST_F(EntryTest, OnlyTheFirstGameDoublesTheLotteryDelay) {
    BootGame();
    // The boot's own HUD met a fresh record, so it counts as the first game, and starting it
    // already clears the flag in the record.
    EXPECT_FLOAT_EQ(HudTest::LottoDuration(), 2.f * static_cast<float>(Global().DailyBtnDelayDur()));
    EXPECT_NE(RecordText("VexaGamingEntity_1").find("\"FirstGame\":false"), std::string::npos);
    // Calls the probe and not the fixture's ReopenHud, which would write the flag itself; here the
    // flag the boot left must decide.
    ASSERT_TRUE(HudTest::ReopenHud(boot_->core()->Services()));
    world_->loop.RunFrames(2);
    EXPECT_FLOAT_EQ(HudTest::LottoDuration(), 0.f);
}

// Clicks: each button opens its screen by name with the clock synced, the tip otherwise; the time
// gift opens its trophy screen whatever the clock.
struct ClickCase {
    const char* name;
    const char* button;
    bool synced;
    const char* opens;  // nullptr: none, and the tip
};
const ClickCase kClicks[] = {
    {"Spin", "BtnSpin", true, "UIVexaSpin"},
    {"Daily", "BtnDaily", true, "UIVexaDaily"},
    {"Lottery", "BtnLotto", true, "UIVexaLotto"},
    {"Tasks", "BtnTask", true, "UINoviceTask"},
    {"TimeGift", "BtnTimeGift", true, "UIVexaTrophyPP"},
    {"SpinUnsynced", "BtnSpin", false, nullptr},
    {"DailyUnsynced", "BtnDaily", false, nullptr},
    {"LotteryUnsynced", "BtnLotto", false, nullptr},
    {"TasksUnsynced", "BtnTask", false, nullptr},
    {"TimeGiftUnsynced", "BtnTimeGift", false, "UIVexaTrophyPP"},
};

class EntryClickTest : public EntryTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(EntryClickTest, AClickOpensTheButtonsScreen) {
    const ClickCase& c = GetParam();
    BootGame();
    // The daily and lottery buttons are still held back at this uptime.
    BelowBar(c.button)->SetActive(true);
    ExtraTime::SetIsSynced(c.synced);
    const int tips = spy_->Count(Game::Events::EventTipMessage::EventName);
    Click(c.button);
    // More than the five frames Click has run, so a screen that opens late is seen too, also one
    // that should not open.
    world_->loop.Advance(500);
    for (const char* screen : {"UIVexaSpin", "UIVexaDaily", "UIVexaLotto", "UINoviceTask", "UIVexaTrophyPP"}) {
        EXPECT_EQ(ScreenOpen(screen), c.opens != nullptr && std::string(screen) == c.opens) << screen;
    }
    const bool tip = c.opens == nullptr;
    // The tip goes with a click that opens nothing. The time gift without a synced clock still
    // opens its screen, so it must raise no tip.
    EXPECT_EQ(spy_->Count(Game::Events::EventTipMessage::EventName), tips + (tip ? 1 : 0));
    if (tip) {
        EXPECT_EQ(spy_->Last<Game::Events::EventTipMessage>(Game::Events::EventTipMessage::EventName)->Message,
                  "Server time loading failed!");
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, EntryClickTest, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& param) { return param.param.name; });

// ------------------------------------------------------------------------------------------ badges

TEST_F(EntryTest, BadgesFollowTheirRedPointCounts) {
    BootGame();
    auto redPoint = Service<Game::IRedPoint>();
    const cfg::Game::TbRedPoint& keys = *redPoint->RedPointTable();
    // Pairs each count's key, as the config table gives it, with the button whose badge it drives.
    const std::pair<std::string, const char*> badges[] = {{keys.Daily(), "BtnDaily"},
                                                          {keys.Lotto(), "BtnLotto"},
                                                          {keys.Spin(), "BtnSpin"},
                                                          {keys.Timegift(), "BtnTimeGift"}};
    for (const auto& [key, button] : badges) {
        SCOPED_TRACE(button);
        Scene::GameObject* object = BelowBar(std::string(button) + "/RedPoint");
        ASSERT_NE(object, nullptr);
        // The badge's own flag is read, not its state in the tree: the daily and lottery buttons
        // are still held back at this uptime, and a badge below a hidden button would look hidden
        // whatever its count.
        EXPECT_FALSE(object->activeSelf());
        redPoint->SetRedPointNum(key, 2);
        EXPECT_TRUE(object->activeSelf());
        // The same count again must leave the badge on, not toggle it.
        redPoint->SetRedPointNum(key, 2);
        EXPECT_TRUE(object->activeSelf());
        redPoint->SetRedPointNum(key, 0);
        EXPECT_FALSE(object->activeSelf());
    }
}

TEST_F(EntryTest, TheDailyBadgeLogsEachCountAndAClosedHudLeavesNoListener) {
    BootGame();
    auto redPoint = Service<Game::IRedPoint>();
    const std::string key = redPoint->RedPointTable()->Daily();
    ASSERT_TRUE(HudTest::ReopenHud(boot_->core()->Services()));
    world_->loop.RunFrames(2);
    // Capture begins after the reopen, so lines logged by the boot or by the closing HUD stay out
    // of the count.
    Core::LogCapture log;
    // Only the new HUD's button hears it: the closed one went out of the tree with its bar.
    redPoint->SetRedPointNum(key, 3);
    int lines = 0;
    for (const Core::LogLine& line : log.Lines()) {
        // The whole line is compared, so the new count has to be in it. A listener left by the
        // closed HUD would log a second one.
        lines += line.text == "DailyComp -> OnNumModifyAction 3" ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

// The spin button's wheel: still for 1.5 s after its start, then a steady turn backwards once a second.
TEST_F(EntryTest, TheSpinWheelTurnsOnceASecondAfterADelay) {
    BootGame();
    // Gives a known start to measure from and lets the new bar begin its wheel.
    ReopenHud(false);
    Scene::GameObject* wheel = BelowBar("BtnSpin/Wheel");
    ASSERT_NE(wheel, nullptr);
    // After the wait of 1.5 s the wheel turns 360 degrees a second. At 2.0 it has turned for 0.5
    // s, which is -180; at 2.25 for 0.75 s, -270. At 3.25 it has turned for 1.75 s, -630, which is
    // -270 again one full turn later.
    const struct {
        double at;  // seconds after the HUD's start
        float angle;
    } looks[] = {{1.4, 0}, {2.0, -180}, {2.25, -270}, {3.25, -270}};
    for (const auto& look : looks) {
        world_->loop.RunUntil([&] { return Uptime() >= start_ + look.at; }, 5000);
        // The turn started in the frame of the start; allow one frame either way.
        const float z = wheel->transform().localEulerAngles().z;
        // The remainder brings the difference into -180 to 180, so whole turns drop out: a reading
        // of 90 against -270 differs by 360, which becomes 0. At 60 frames a second one frame
        // turns the wheel 6 degrees, just within the 6.5 allowed.
        EXPECT_NEAR(std::remainder(z - look.angle, 360.f), 0.f, 6.5f) << "at +" << look.at << " s: " << z;
    }
}

}  // namespace
