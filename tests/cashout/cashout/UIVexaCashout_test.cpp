/*
 * Drives the PayPal and Amazon cash-out screens in a booted game with a server, and checks what
 * the player sees, what is saved and what the server stores. The cash-out button needs a stored
 * account; without one the account screen opens. An accepted payout raises a tip and the redeem
 * event, stores an order and closes the screen. A failed one leaves a tip and no order, except for
 * the task reward, which completes regardless. Opened without an item, the screen offers the whole
 * balance once, and a saved flag ends that offer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "collect/CollectBoot.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIActiveLoading.h"
#include "platform/scene/AudioSource.h"
#include "services/fx/FXMoney.h"
#include "services/vexa/VexaItem.h"

namespace {

using CollectTest::CollectBoot;
using Game::Events::EventTipMessage;
using Game::Events::EventToUIActiveLoading;

constexpr const char* kScreen = "UIVexaPPCashout/Panel/";

// The play log is static and outlives a screen, so a test clears it before the part whose sounds
// it checks.
bool Played(const std::string& clip) {
    const auto& records = Scene::AudioPlayLog::Records();
    return std::any_of(records.begin(), records.end(), [&](const Scene::AudioPlayRecord& r) {
        return r.event == Scene::AudioEvent::Play && r.clip == clip;
    });
}

class CashoutBoot : public CollectBoot {
protected:
    std::shared_ptr<Game::ShopEntity> Shop() {
        return Service<Norvik::Extra::Persist::IEntity>()->Get<Game::ShopEntity>();
    }
    // The names of the cash-out's events, in the order they were raised.
    std::vector<std::string> CashoutEvents() {
        // Other events the spy has seen are left out, so a test can compare the whole list without
        // depending on unrelated ones. Repeats stay in the list.
        static const std::set<std::string> kNames{EventToUIActiveLoading::EventName, EventTipMessage::EventName,
                                                  Norvik::SDK::FX::FXMoney::EventName,
                                                  Game::Events::EventRedeemOneItem::EventName};
        std::vector<std::string> names;
        for (const std::string& name : spy_->Names()) {
            if (kNames.count(name) != 0) {
                names.push_back(name);
            }
        }
        return names;
    }
    // Counts how often the loading cover was raised, not whether it is up now. The pointer form of
    // any_cast gives null for a payload of another type, so calls of all events can be walked.
    int LoadingShown() {
        int shown = 0;
        for (const auto& call : spy_->Calls()) {
            const auto* loading = std::any_cast<EventToUIActiveLoading>(&call.payload);
            shown += loading != nullptr && loading->Active() ? 1 : 0;
        }
        return shown;
    }
    // Clear the spy before calling this: a tip left from earlier would end the wait at once. An
    // ASSERT in a helper leaves only the helper, so the caller carries on after a failed click.
    void ClickCashout() {
        ASSERT_TRUE(CollectTest::ClickAt(std::string(kScreen) + "BtnCashout"));
        world_->loop.RunUntil([&] { return !ScreenOpen("UIVexaPPCashout") || spy_->Count(EventTipMessage::EventName) > 0; },
                              20000);
        // The wait can end at the tip, which a successful payout raises before its money and
        // redeem events; two more frames give the remaining steps time to run.
        world_->loop.RunFrames(2);
    }
};

TEST_F(CashoutBoot, WholeBalanceCashOutRunsItsStepsInOrderAndSavesTheFlag) {
    BootGame();
    Fx()->SetLevel(11);  // the first item's condition, which the whole balance takes over
    SetBalance("PayPal", 3.4f);
    Shop()->UpdatePPEmail("a@b.com");
    // Cleared before the screen opens, so the missing open sound is judged on this opening alone.
    Scene::AudioPlayLog::Clear();
    ASSERT_TRUE(OpenScreen("UIVexaPPCashout"));
    const std::string path = kScreen;
    EXPECT_FALSE(Played("ui_pop_open")) << "opened without an argument: no open sound";
    EXPECT_EQ(CollectTest::TextAt(path + "TxtCash"), "$3.40");
    EXPECT_EQ(CollectTest::TextAt(path + "TxtEmail"), "a@b.com");
    EXPECT_EQ(CollectTest::TextAt(path + "TxtCurCondi"),
              "You have collect <color=#00FF00>$3.40</color> please confirm\n Your Paypal account");

    // Now plus the configured duration, taken before the click because the saved order below must
    // hold exactly this number.
    const int64_t condi = Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp() +
                          Service<Game::IConfig>()->Global()->RedeemCondiDuration();
    spy_->Clear();
    ClickCashout();
    EXPECT_FALSE(ScreenOpen("UIVexaPPCashout"));
    EXPECT_TRUE(Played("ui_pop_close"));

    // These are names only: the two loading events look alike here, and the failure test below
    // checks which state the cover ends in.
    const std::vector<std::string> expected{EventToUIActiveLoading::EventName, EventTipMessage::EventName,
                                            EventToUIActiveLoading::EventName, "FXMoney", "EventRedeemOneItem"};
    EXPECT_EQ(CashoutEvents(), expected);
    const auto* tip = spy_->Last<EventTipMessage>(EventTipMessage::EventName);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Message, "Your redeem request has been submitted.\r\nAllAmount");
    const auto* money = spy_->Last<Norvik::SDK::FX::FXMoney>("FXMoney");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Currency(), "PayPal");
    // The event carries 0 and not the 3.40 paid out; the balance itself is checked at the end.
    EXPECT_EQ(money->Money(), 0);
    const auto* redeemed = spy_->Last<Game::Events::EventRedeemOneItem>("EventRedeemOneItem");
    ASSERT_NE(redeemed, nullptr);
    EXPECT_EQ(redeemed->VexaName, "AllAmount");

    // The order and the one-time flag are on disk at once: a killed app must not offer it again.
    const std::string record = RecordText("ShopEntity_1");
    EXPECT_NE(record.find("\"IsUsedCashoutAllPP\":true"), std::string::npos) << record;
    // Compared as text, so the order of the fields counts, and so does the form of the amount: the
    // float 3.4 must be written as 3.4, not as the longer number it becomes when widened to
    // double.
    EXPECT_NE(record.find("\"RedeemDatas\":{\"PayPal_AllAmount\":{\"ItemName\":\"AllAmount\","
                          "\"ExchangeTicksActiveOrder\":0,\"ExchangeTicksDisapper\":0,\"ExchangeTicksCondi\":" +
                          std::to_string(condi) +
                          ",\"AdNumber_Condi\":0,\"AdNumberFastter\":0,\"RedeemCashAmount\":3.4}}"),
              std::string::npos)
        << record;

    // The server holds one accepted row with the account and the whole balance; the device's is gone.
    const auto rows = Stored();
    // Stops on a wrong count, since the checks below read the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].reviewId.empty());
    EXPECT_EQ(rows[0].account, "a@b.com");
    EXPECT_EQ(rows[0].itemName, "AllAmount");
    // The server counts in cents: 3.40 becomes 340.
    EXPECT_EQ(rows[0].amountCents, 340);
    EXPECT_FLOAT_EQ(Fx()->GetCurrentCash("PayPal"), 0);
    EXPECT_EQ(CollectTest::PayPalTitle(), "$0.00");
}

// A submission that gets no acceptance: the cover goes, the player is told, nothing is stored and the
// screen stays for another try. With the redeem SDK closed the cover never goes up.
struct FailCase {
    const char* name;
    bool sdkOpen;
};
constexpr FailCase kFails[] = {{"ServerDown", true}, {"SdkClosed", false}};

// Each case boots its own game, with the redeem SDK open or closed, and must end the same way for
// the player.
class CashoutFailTest : public CashoutBoot, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CashoutFailTest, FailureTipsAndKeepsTheScreen) {
    const FailCase& c = GetParam();
    BootGame(c.sdkOpen);
    Shop()->UpdatePPEmail("a@b.com");
    // An item passed as the screen's argument is paid out instead of the whole balance, so no
    // balance is set and the order would be filed under g1.
    VexaNS::VexaItem item;
    item.currency = "PayPal";
    item.name = "g1";
    item.value = 400;
    ASSERT_TRUE(OpenScreen("UIVexaPPCashout", {item}));
    // Stopped only once the screen is open, so it is the submission that fails. With the SDK
    // closed, the refusal comes without stopping the server.
    if (c.sdkOpen) {
        StopServer();
    }
    spy_->Clear();
    ClickCashout();
    EXPECT_TRUE(ScreenOpen("UIVexaPPCashout"));
    const auto* tip = spy_->Last<EventTipMessage>(EventTipMessage::EventName);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Message, "Server not responding");
    // With the SDK closed the count is 0, yet the check below still expects a loading event: the
    // one that takes the cover down is raised in both cases.
    EXPECT_EQ(LoadingShown(), c.sdkOpen ? 1 : 0);
    const auto* loading = spy_->Last<EventToUIActiveLoading>(EventToUIActiveLoading::EventName);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->Active()) << "the cover is down";
    // No order may be left behind, or the item would look redeemed although nothing was accepted.
    EXPECT_EQ(Shop()->GetRedeem("PayPal", "g1"), nullptr);
    EXPECT_EQ(spy_->Count("EventRedeemOneItem"), 0);
}

INSTANTIATE_TEST_SUITE_P(Fails, CashoutFailTest, ::testing::ValuesIn(kFails),
                         [](const ::testing::TestParamInfo<FailCase>& param) { return param.param.name; });

TEST_F(CashoutBoot, TaskRewardCompletesOnTheDeviceWhateverTheServerAnswers) {
    BootGame();
    Shop()->UpdatePPEmail("a@b.com");
    Scene::AudioPlayLog::Clear();
    ASSERT_TRUE(OpenScreen("UIVexaPPCashout", {Game::GameConst::VexaItem_TaskReward1000}));
    const std::string path = kScreen;
    EXPECT_TRUE(Played("ui_pop_open"));
    EXPECT_EQ(CollectTest::TextAt(path + "TxtCash"), "$1,000.00");
    EXPECT_EQ(CollectTest::TextAt(path + "TxtCurCondi"),
              "You got the reward <color=#00FF00>$1,000.00</color> \n Please confirm your Paypal account");
    // With the server gone before the click, the order, the redeem event and the success tip can't
    // depend on its answer.
    StopServer();
    spy_->Clear();
    ClickCashout();
    EXPECT_FALSE(ScreenOpen("UIVexaPPCashout"));
    EXPECT_NE(Shop()->GetRedeem("PayPal", "VexaItemNameTaskReward1"), nullptr);
    const auto* redeemed = spy_->Last<Game::Events::EventRedeemOneItem>("EventRedeemOneItem");
    ASSERT_NE(redeemed, nullptr);
    EXPECT_EQ(redeemed->VexaName, "VexaItemNameTaskReward1");
    const auto* tip = spy_->Last<EventTipMessage>(EventTipMessage::EventName);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Message, "Your redeem request has been submitted.\r\nVexaItemNameTaskReward1");
}

TEST_F(CashoutBoot, NoItemAfterTheOneTimeCashOutClosesTheScreen) {
    BootGame();
    // Set straight on the entity, as if the whole balance had been cashed out earlier; with no
    // item passed either, the screen has nothing to offer.
    Shop()->IsUsedCashoutAllPP = true;
    // Opening must still succeed; the screen then closes within the next four frames.
    ASSERT_TRUE(CollectTest::OpenScreen(boot_->core()->Services(), "UIVexaPPCashout", {}));
    world_->loop.RunFrames(4);
    EXPECT_FALSE(ScreenOpen("UIVexaPPCashout"));
    EXPECT_TRUE(Shop()->RedeemDatas.empty());
}

TEST_F(CashoutBoot, MissingAccountOpensTheAccountScreenInsteadOfSubmitting) {
    BootGame();
    Shop()->UpdatePPEmail("");  // an empty account is none
    SetBalance("PayPal", 3.4f);
    ASSERT_TRUE(OpenScreen("UIVexaPPCashout"));
    spy_->Clear();
    ASSERT_TRUE(CollectTest::ClickAt(std::string(kScreen) + "BtnCashout"));
    world_->loop.RunFrames(3);
    EXPECT_TRUE(ScreenOpen("UIVexaPPAccount"));
    EXPECT_TRUE(ScreenOpen("UIVexaPPCashout"));
    EXPECT_EQ(LoadingShown(), 0);
    // Opening the account screen must not send anything: the cover was never raised and the server
    // holds no row.
    EXPECT_TRUE(Stored().empty());

    // The confirmed account shows on the cash-out screen at once.
    ASSERT_TRUE(CollectTest::TypeAt("UIVexaPPAccount/Panel/InputAccount", "a@b.com"));
    ASSERT_TRUE(CollectTest::TypeAt("UIVexaPPAccount/Panel/InputEmail", "a@b.com"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaPPAccount/Panel/BtnSure"));
    world_->loop.RunFrames(3);
    // The cash-out screen stayed open underneath, so its text must follow the new account without
    // being reopened.
    EXPECT_EQ(CollectTest::TextAt(std::string(kScreen) + "TxtEmail"), "a@b.com");
}

TEST_F(CashoutBoot, AmazonCashOutUsesTheAmazonAccountAndSavesItsFlag) {
    BootGame();
    Fx()->SetLevel(11);
    SetBalance("Amazon", 2.5f);
    Shop()->UpdateAMEmail("card@example.com");
    ASSERT_TRUE(OpenScreen("UIVexaAMCashout"));
    const std::string path = "UIVexaAMCashout/Panel/";
    EXPECT_EQ(CollectTest::TextAt(path + "TxtCurCondi"),
              "You have collect <color=#00FF00>$2.50</color> please confirm\n Your AMAZON account");
    spy_->Clear();
    ASSERT_TRUE(CollectTest::ClickAt(path + "BtnCashout"));
    // ClickCashout watches the PayPal screen, so this test waits by itself, and for the closing
    // only. If the limit runs out first, the next check fails.
    world_->loop.RunUntil([&] { return !ScreenOpen("UIVexaAMCashout"); }, 20000);
    EXPECT_FALSE(ScreenOpen("UIVexaAMCashout"));
    // The key's capitals differ from those of the PayPal flag, and the saved record must keep this
    // spelling to match.
    EXPECT_NE(RecordText("ShopEntity_1").find("\"IsUsedCashOutAllAM\":true"), std::string::npos);
    // Each currency has its own one-time offer: using up the Amazon one leaves the PayPal one
    // open.
    EXPECT_FALSE(Shop()->IsUsedCashoutAllPP);
    EXPECT_NE(Shop()->GetRedeem("Amazon", "AllAmount"), nullptr);
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].account, "card@example.com");
    EXPECT_EQ(rows[0].itemCurrency, "Amazon");
}

}  // namespace
