/*
 * Drives the shop screens of a booted game from outside: a test stores orders or balances, opens a
 * screen, clicks or sends an event, then reads back rows, texts, logs or sounds. BootGame comes
 * first in each test, since the stores and services used afterwards belong to the booted game.
 * Orders are stored before the opening, except where the refresh of an open row is the point.
 * After a click the loop runs a few frames so that screens can close or open before they are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/ShopBoot.h"
#include "game/event/EventRedeemOneItem.h"
#include "platform/core/Log.h"
#include "platform/scene/AudioSource.h"
#include "services/fx/FXMoney.h"

namespace {

using ShopTest::ShopBoot;

// Keeps list order and repeats, so one comparison checks which items are listed, in what order and
// how often.
std::vector<std::string> Names(const std::vector<ShopTest::RowView>& rows) {
    std::vector<std::string> names;
    for (const auto& r : rows) {
        names.push_back(r.item);
    }
    return names;
}

TEST_F(ShopBoot, ListsTheNamedServerItemsAndTheGamesOwnOnlyWithAnOrder) {
    BootGame();
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    // The server's answer also holds the whole-balance item and the task rewards; with no order
    // stored, none of them is listed.
    EXPECT_EQ(Names(Rows()), (std::vector<std::string>{"g0", "g1", "g2"})) << "g5 is not in the PayPal name list";
}

TEST_F(ShopBoot, AWholeBalanceOrderIsListedWithItsAmount) {
    BootGame();
    // AddOrder sets the amount to 3 and returns the order it stored, so the 3.5 set here is what
    // the row shows, with two decimals.
    AddOrder("AllAmount", Now() + 60)->RedeemCashAmount = 3.5f;
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    const auto rows = Rows();
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"AllAmount", "g0", "g1", "g2"}));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].cash, "$3.50");
}

TEST_F(ShopBoot, AnOrderWhoseDisappearTimeHasComeIsNotListed) {
    BootGame();
    // One clock reading serves all three orders. The clock has reached now by the time the screen
    // opens, so g0 checks that the limit is inclusive. The 0 of g2 is also below now, yet the row
    // stays: 0 means that no disappear time is set.
    const int64_t now = Now();
    AddOrder("g0", now - 100, now - 50, now);        // due now
    AddOrder("g1", now - 100, now - 50, now - 1);    // past
    AddOrder("g2", now - 100, now + 50, 0);          // not finished
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    EXPECT_EQ(Names(Rows()), (std::vector<std::string>{"g2"}));
}

TEST_F(ShopBoot, TheAmazonShopListsAmazonItemsWhateverTheArgument) {
    BootGame();
    // The argument names the other currency on purpose. The g3 in the result shows the list is not
    // the PayPal one, from which ShopBoot removes g3.
    ASSERT_TRUE(OpenScreen("UIVexaShopAM", {std::string("PayPal")}));
    EXPECT_EQ(Names(Rows("UIVexaShopAM")), (std::vector<std::string>{"g1", "g2", "g3", "g4"}));
}

TEST_F(ShopBoot, BalancesFollowEveryMoneyEvent) {
    BootGame();
    SetBalance("PayPal", 1234.5f);
    SetBalance("Amazon", 2);
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    EXPECT_EQ(ShopTest::Balances("UIVexaShopPP"), (std::vector<std::string>{"$1,234.50", "$2.00"}));
    // The balance moves without an event; an event of the other currency and of amount 0 redraws both.
    Fx()->LocalAddCash("PayPal", 1, false);
    // The balance is already 1,235.50 here; the label keeps its old text until an event arrives.
    EXPECT_EQ(ShopTest::Balances("UIVexaShopPP")[0], "$1,234.50");
    boot_->core()->Events().Call(Norvik::SDK::FX::FXMoney("Amazon", 0));
    EXPECT_EQ(ShopTest::Balances("UIVexaShopPP"), (std::vector<std::string>{"$1,235.50", "$2.00"}));
}

TEST_F(ShopBoot, ARedeemedItemsRowReReadsItsOrder) {
    BootGame();
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    // Stored after the opening, so the row was built without an order. The order is in place
    // before the g7 event, so a row that refreshed on any name would already leave state 0.
    AddOrder("g1", Now() + 60);
    boot_->core()->Events().Call(Game::Events::EventRedeemOneItem{"g7"});
    EXPECT_EQ(Row("g1")->state, 0) << "another name changes nothing";
    boot_->core()->Events().Call(Game::Events::EventRedeemOneItem{"g1"});
    EXPECT_EQ(Row("g1")->state, 1);
    // No ads watched yet, of the two that ShopBoot's condition asks for.
    EXPECT_EQ(Row("g1")->prog, "0/2");
}

TEST_F(ShopBoot, ReturnClosesTheShop) {
    BootGame();
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    // Starts after the opening, so the line looked for below has to come from the click.
    Core::LogCapture log;
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaShopPP/Panel/BtnReturn"));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(ScreenOpen("UIVexaShopPP"));
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "VexaShopPPLogic -> OnReturnClick"));
}

// The pop sounds of the shops and the coupon tip, in order; the spin screen's own sounds are not counted.
TEST_F(ShopBoot, ShopsAndTheCouponTipPlayTheirOpenAndCloseSounds) {
    BootGame();
    // Reads the log afresh at each call. The log gathers clips until it is cleared, so what a
    // check expects depends on where the last Clear stands.
    const auto pops = [] {
        std::vector<std::string> out;
        for (const std::string& clip : CollectTest::PlayedClips()) {
            if (clip == "ui_pop_open" || clip == "ui_pop_close") {
                out.push_back(clip);
            }
        }
        return out;
    };
    const std::vector<std::string> openAndClose{"ui_pop_open", "ui_pop_close"};
    for (const char* shop : {"UIVexaShopPP", "UIVexaShopAM"}) {
        SCOPED_TRACE(shop);
        Scene::AudioPlayLog::Clear();
        ASSERT_TRUE(OpenScreen(shop));
        EXPECT_EQ(pops(), std::vector<std::string>{"ui_pop_open"});
        ASSERT_TRUE(CollectTest::ClickAt(std::string(shop) + "/Panel/BtnReturn"));
        world_->loop.RunFrames(3);
        // Not cleared since the opening, so the open sound is still there ahead of the close
        // sound.
        EXPECT_EQ(pops(), openAndClose);
    }

    Scene::AudioPlayLog::Clear();
    ASSERT_TRUE(OpenScreen("UIVexaCouponTip"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaCouponTip/Panel/BtnClose"));
    world_->loop.RunFrames(3);
    EXPECT_EQ(pops(), openAndClose);
    // Going on to the spin screen closes the tip without a sound.
    ASSERT_TRUE(OpenScreen("UIVexaCouponTip"));
    // Cleared only once the tip is open, which leaves the tip's own open sound out of what
    // follows.
    Scene::AudioPlayLog::Clear();
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaCouponTip/Panel/BtnGoto"));
    world_->loop.RunFrames(5);
    EXPECT_FALSE(ScreenOpen("UIVexaCouponTip"));
    // Only the close sound is ruled out, so an open sound played on the way to the spin screen
    // would not fail the test.
    for (const std::string& clip : pops()) {
        EXPECT_NE(clip, "ui_pop_close");
    }
}

TEST_F(ShopBoot, TheBaseShopListsTheTaskRewardsAlways) {
    BootGame();
    ASSERT_TRUE(ShopTest::OpenBaseShop(boot_->core()->Services()));
    // This opening does not go through OpenScreen, so the test runs the frames itself before it
    // reads the rows.
    world_->loop.RunFrames(5);
    auto rows = ShopTest::ReadBaseShop(boot_->core()->Services());
    ASSERT_TRUE(rows.has_value());
    // The game's two task rewards, then the server's named items in its order (its own task rewards too).
    EXPECT_EQ(Names(*rows), (std::vector<std::string>{"VexaItemNameTaskReward1", "VexaItemNameTaskReward2", "g0", "g1",
                                                      "g2", "VexaItemNameTaskReward1", "VexaItemNameTaskReward2"}));
}

TEST_F(ShopBoot, CouponTipLeadsFromTheShopToTheSpinScreen) {
    BootGame();
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    // The shop stays open beneath the tip, so the one click on BtnGoto has two screens to close.
    ASSERT_TRUE(OpenScreen("UIVexaCouponTip"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaCouponTip/Panel/BtnGoto"));
    world_->loop.RunFrames(5);
    EXPECT_FALSE(ScreenOpen("UIVexaShopPP"));
    EXPECT_FALSE(ScreenOpen("UIVexaCouponTip"));
    EXPECT_TRUE(ScreenOpen("UIVexaSpin"));

    // The tip is opened again, now without the shop, to try the other way out.
    ASSERT_TRUE(OpenScreen("UIVexaCouponTip"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaCouponTip/Panel/BtnClose"));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(ScreenOpen("UIVexaCouponTip"));
}

}  // namespace
