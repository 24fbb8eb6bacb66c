/*
 * Checks the PayPal wallet waiting screen in a booted game, reading its texts by path and clicking
 * its buttons. One test runs the countdown from several remaining times; the other follows the
 * balance, the hint and the account button through the account dialog. The finish time and the
 * balance are set before the screen is opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "collect/CollectBoot.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/data/ShopEntity.h"
#include "game/event/EventToUIAccountFilled.h"

namespace {

using CollectTest::CollectBoot;

constexpr const char* kScreen = "UIVexaPPWalletPre/Panel/";

// The countdown: minutes and seconds up to an hour, hours above, "00:00" once it is over.
struct WaitCase {
    const char* name;
    // Seconds from now to the finish time; a negative value means the wait is already over.
    int64_t remaining;
    const char* shown;
    const char* oneSecondLater;
};
// Exactly 3600 seconds still shows as minutes, "60:00". One second more switches to hours, and
// 3601 - 1 switches back. Below zero the text stays at "00:00".
constexpr WaitCase kWaits[] = {
    {"AnHour", 3600, "60:00", "59:59"},
    {"AnHourAndASecond", 3601, "01:00:01", "60:00"},
    {"OneSecond", 1, "00:01", "00:00"},
    {"Past", -5, "00:00", "00:00"},
};

class WalletWaitTest : public CollectBoot, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WalletWaitTest, CountsDownOncePerRealSecond) {
    const WaitCase& c = GetParam();
    BootGame();
    auto shop = Service<Norvik::Extra::Persist::IEntity>()->Get<Game::ShopEntity>();
    shop->PPWalletPreFinishTimeStamp = Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp() + c.remaining;
    ASSERT_TRUE(OpenScreen("UIVexaPPWalletPre"));
    const std::string path = kScreen;
    // Opening took a few frames; the shown time is the remaining at the start.
    EXPECT_EQ(CollectTest::TextAt(path + "TxtTime"), c.shown);
    // At a quarter of the speed, a countdown in scaled time would move only 0.25 s during the next
    // 1000 ms, and the text would not change.
    world_->loop.SetTimeScale(0.25f);  // the wait is in real time
    world_->loop.Advance(1000);
    EXPECT_EQ(CollectTest::TextAt(path + "TxtTime"), c.oneSecondLater);
    EXPECT_TRUE(ScreenOpen("UIVexaPPWalletPre")) << "the screen stays open at 00:00";
}

INSTANTIATE_TEST_SUITE_P(Waits, WalletWaitTest, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<WaitCase>& param) { return param.param.name; });

TEST_F(CollectBoot, WalletShowsBalanceHintAndTheAccountButtonFollowsTheAccount) {
    BootGame();
    // The shown balance has two decimals, so 3.4 reads "3.40".
    SetBalance("PayPal", 3.4f);
    ASSERT_TRUE(OpenScreen("UIVexaPPWalletPre"));
    const std::string path = kScreen;
    EXPECT_EQ(CollectTest::TextAt(path + "TxtCash"), "3.40");
    EXPECT_EQ(CollectTest::TextAt(path + "TxtCashoutTip"), "Collect $10.00 to redeem immediately without waiting");
    EXPECT_EQ(CollectTest::TextAt(path + "BtnAccount/title"), "Fill in PayPal account");

    ASSERT_TRUE(CollectTest::ClickAt(path + "BtnAccount"));
    // The dialog needs a few frames to open before it can be checked.
    world_->loop.RunFrames(3);
    ASSERT_TRUE(ScreenOpen("UIVexaPPAccount"));
    // An empty pair is stored and announced, but is no account: the title stays.
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaPPAccount/Panel/BtnSure"));
    world_->loop.RunFrames(3);
    // The event goes out even for the empty pair, so the title must depend on the stored account
    // and not on the event alone.
    EXPECT_EQ(spy_->Count(Game::Events::EventToUIAccountFilled::EventName), 1);
    EXPECT_EQ(CollectTest::TextAt(path + "BtnAccount/title"), "Fill in PayPal account");

    // Opens the dialog again, this time to fill in both fields; only then does the title change to
    // "Rebind".
    ASSERT_TRUE(CollectTest::ClickAt(path + "BtnAccount"));
    world_->loop.RunFrames(3);
    ASSERT_TRUE(CollectTest::TypeAt("UIVexaPPAccount/Panel/InputAccount", "a@b.com"));
    ASSERT_TRUE(CollectTest::TypeAt("UIVexaPPAccount/Panel/InputEmail", "a@b.com"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaPPAccount/Panel/BtnSure"));
    world_->loop.RunFrames(3);
    EXPECT_EQ(CollectTest::TextAt(path + "BtnAccount/title"), "Rebind");
}

}  // namespace
