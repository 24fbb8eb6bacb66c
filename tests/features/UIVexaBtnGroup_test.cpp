#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CollectBoot.h"
#include "features/task/TaskEntity.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/config/IConfig.h"
#include "game/data/ShopEntity.h"
#include "game/event/ETask.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventTipMessage.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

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
    Core::LogCapture log;

    Click(c.button);

    const int64_t wait = pp ? Global().VexaPPWalletPreDur() : Global().VexaAMWalletPreDur();
    const int64_t stored = pp ? shop->PPWalletPreFinishTimeStamp : shop->AMWalletPreFinishTimeStamp;
    if (c.stampStarted) {
        EXPECT_GE(stored, now + wait);
        EXPECT_LE(stored, ExtraTime::GetUTCTimeStamp() + wait);
    } else {
        EXPECT_EQ(stored, stamp);
    }
    const std::string screens[] = {"UIVexaPPWalletPre", "UIVexaPPCashout", "UIVexaAMWalletPre", "UIVexaAMCashout"};
    for (const std::string& screen : screens) {
        EXPECT_EQ(ScreenOpen(screen), c.opens != nullptr && screen == c.opens) << screen;
    }
    // The shops come with another subsystem: here the bar's attempt to open one is what shows.
    for (const char* shopScreen : {"UIVexaShopPP", "UIVexaShopAM"}) {
        EXPECT_EQ(log.Contains(Core::LogLevel::Error, shopScreen),
                  c.opens != nullptr && std::string(c.opens) == shopScreen)
            << shopScreen;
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

}  // namespace
