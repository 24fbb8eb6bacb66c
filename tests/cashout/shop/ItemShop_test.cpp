/*
 * Checks that the shop's rows follow the orders kept in the shop record. A row takes its state
 * from its order when the screen opens, so orders are added after the boot and before the opening;
 * afterwards a tick, a refresh event or a redeem event moves the row on. A table of cases covers
 * these moves, and separate tests cover the texts, a review that starts over and the click that
 * leads to the cash-out screen.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "shop/ShopBoot.h"
#include "game/event/EventRedeemOneItem.h"
#include "platform/core/Log.h"

namespace {

using ShopTest::ShopBoot;

// A value of its own is needed because 0 is a real offset, meaning a stamp of exactly now, as in
// AdWindowClosesWhileOpen.
constexpr int64_t kNone = std::numeric_limits<int64_t>::min();  // the stamp stays 0
constexpr int kNormal = 0, kAdCondi = 1, kActive = 2, kWaitDes = 3;

enum class Trigger {
    Open,              // the row's creation only
    Second,            // one tick of the shop
    Refresh,           // one "EventRedeemAdNumberRefresh"
    RedeemAfterTwoSeconds,  // two ticks, then EventRedeemOneItem for the item
};

// What the redeem controller changed on the order after the shop opened (or nothing).
using Mutate = void (*)(Game::RedeemData&, int64_t now);

// One line of the table: the order laid down before the opening, the change made after it, the
// trigger, and what the row and the record must then show.
struct StateCase {
    const char* name;
    const char* item;
    bool withOrder;
    // The ends of the ad window, of the review and of the finished order's stay, in the order in
    // which an order passes through them.
    int64_t condi, active, disappear;  // seconds from now, or kNone
    int32_t fasterAds;
    // A plain function pointer, so only lambdas without captures fit. A case that sets it needs
    // withOrder as well, because the test passes the order by reference.
    Mutate mutate;
    Trigger trigger;
    int state;
    const char* countDown;  // nullptr: not checked
    const char* prog;       // nullptr: not checked
    // barTop decides for both: barBottom is compared only when barTop is 0 or more.
    float barTop, barBottom;  // below 0: not checked
    bool orderKept;
    bool shown;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// Turns an offset into a stamp: with now = 1000, -100 gives 900 and 0 gives 1000, while kNone
// gives 0, the mark of a stamp that was never set.
int64_t Stamp(int64_t offset, int64_t now) { return offset == kNone ? 0 : now + offset; }

// The top bar shows the current step, the bottom bar the whole way, with the ads as its first half
// and the review as its second. So 1/2 ads gives 0.5 and 0.5 / 2 = 0.25, and 3/5 in the review
// gives 0.6 and 0.5 + 0.6 / 2 = 0.8. A passed ad window removes the order, whereas a review found
// run out at the opening starts again with a full day and no fast ads. A disappear stamp outranks
// a review that is still running.
const StateCase kStates[] = {
    // Creation (CheckState from any state).
    {"NoOrder", "g1", false, kNone, kNone, kNone, 0, nullptr, Trigger::Open, kNormal, nullptr, nullptr, -1, -1, false, true},
    {"FinishedOrderWaits", "g1", true, -100, 60, 100, 0, nullptr, Trigger::Open, kWaitDes, nullptr, nullptr, -1, -1, true, true},
    {"ReviewUnderAMinute", "g1", true, -100, 59, kNone, 0, nullptr, Trigger::Open, kActive, "00:59", "0/5", 0, 0.5f, true, true},
    {"ReviewAnHour", "g1", true, -100, 3600, kNone, 0, nullptr, Trigger::Open, kActive, "01:00:00", nullptr, -1, -1, true, true},
    {"ReviewADay", "g1", true, -100, 86400, kNone, 0, nullptr, Trigger::Open, kActive, "24:00:00", nullptr, -1, -1, true, true},
    {"ReviewHoursMinutesSeconds", "g1", true, -100, 3661, kNone, 0, nullptr, Trigger::Open, kActive, "01:01:01", nullptr, -1, -1, true, true},
    {"AdWindowOpen", "g1", true, 60, kNone, kNone, 0, nullptr, Trigger::Open, kAdCondi, "01:00", "0/2", 0, 0, true, true},
    {"AdWindowPassed", "g1", true, -1, kNone, kNone, 0, nullptr, Trigger::Open, kNormal, nullptr, nullptr, -1, -1, false, true},
    {"ReviewRanOutWhileClosed", "g1", true, -100, -1, kNone, 3, nullptr, Trigger::Open, kActive, "24:00:00", "0/5", 0, 0.5f, true, true},
    // One second.
    {"AdWindowTicks", "g1", true, 2, kNone, kNone, 0, nullptr, Trigger::Second, kAdCondi, "00:01", nullptr, -1, -1, true, true},
    {"AdWindowClosesWhileOpen", "g1", true, 0, kNone, kNone, 0, nullptr, Trigger::Second, kNormal, nullptr, nullptr, -1, -1, false, true},
    {"NoOrderTicks", "g1", false, kNone, kNone, kNone, 0, nullptr, Trigger::Second, kNormal, nullptr, nullptr, -1, -1, false, true},
    // Refresh.
    {"AdsReachTheirNeed", "g1", true, 60, kNone, kNone, 0,
     [](Game::RedeemData& o, int64_t now) {
         // g1 needs two ads, so this is the count that completes the condition; the review's end
         // is then set a day ahead, which reads as 24:00:00.
         o.AdNumber_Condi = 2;
         o.ExchangeTicksActiveOrder = now + 86400;
     },
     Trigger::Refresh, kActive, "24:00:00", "0/5", -1, -1, true, true},
    {"AdsShortOfTheirNeed", "g1", true, 60, kNone, kNone, 0, [](Game::RedeemData& o, int64_t) { o.AdNumber_Condi = 1; },
     Trigger::Refresh, kAdCondi, nullptr, "1/2", 0.5f, 0.25f, true, true},
    // An item without an ad condition needs none: full bars, not a division by zero.
    {"NoAdsNeeded", "g0", true, 60, kNone, kNone, 0, nullptr, Trigger::Open, kAdCondi, nullptr, "0/0", 1, 0.5f, true, true},
    {"NoAdsNeededActivatesAtOnce", "g0", true, 60, kNone, kNone, 0,
     [](Game::RedeemData& o, int64_t now) { o.ExchangeTicksActiveOrder = now + 60; }, Trigger::Refresh, kActive, "01:00",
     nullptr, -1, -1, true, true},
    {"FastFinish", "g1", true, -100, 60, kNone, 0, [](Game::RedeemData& o, int64_t now) {
         // Five of five fast ads together with a disappear stamp end the review, although 60
         // seconds of it are left.
         o.AdNumberFastter = 5;
         o.ExchangeTicksDisapper = now + 100;
     },
     Trigger::Refresh, kWaitDes, nullptr, nullptr, -1, -1, true, true},
    {"FastFinishShort", "g1", true, -100, 60, kNone, 0, [](Game::RedeemData& o, int64_t) { o.AdNumberFastter = 3; },
     Trigger::Refresh, kActive, nullptr, "3/5", 0.6f, 0.8f, true, true},
    {"RefreshAfterTheReviewRanOut", "g1", true, -100, 60, kNone, 3,
     [](Game::RedeemData& o, int64_t now) { o.ExchangeTicksActiveOrder = now - 1; }, Trigger::Refresh, kActive, "00:00",
     "3/5", -1, -1, true, true},
    {"NoOrderRefresh", "g1", false, kNone, kNone, kNone, 0, nullptr, Trigger::Refresh, kNormal, nullptr, nullptr, -1, -1, false, true},
    // The finished order's stamp passes while the shop is open: the next re-read hides the row.
    {"DisappearPassesWhileOpen", "g1", true, -100, 60, 1, 0, nullptr, Trigger::RedeemAfterTwoSeconds, kWaitDes, nullptr,
     nullptr, -1, -1, true, false},
};

class OrderStateTest : public ShopBoot, public ::testing::WithParamInterface<StateCase> {};

TEST_P(OrderStateTest, FollowsTheTransitionTable) {
    const StateCase& c = GetParam();
    BootGame();
    // The offsets of the order's three stamps are all taken from this one reading, so they keep
    // their distances from one another.
    const int64_t now = Now();
    std::shared_ptr<Game::RedeemData> order;
    if (c.withOrder) {
        order = AddOrder(c.item, Stamp(c.condi, now), Stamp(c.active, now), Stamp(c.disappear, now));
        // Written after AddOrder on the shared order, and still before the opening, so the row
        // sees it when it is created.
        order->AdNumberFastter = c.fasterAds;
    }
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    if (c.mutate != nullptr) {
        // Reads the clock again, because opening the screen may have moved it on since the order
        // was made.
        c.mutate(*order, Now());
    }
    switch (c.trigger) {
        case Trigger::Open:
            break;
        case Trigger::Second:
            world_->loop.Advance(1000);
            break;
        case Trigger::Refresh:
            boot_->core()->Events().Call("EventRedeemAdNumberRefresh");
            break;
        case Trigger::RedeemAfterTwoSeconds:
            world_->loop.Advance(2000);
            boot_->core()->Events().Call(Game::Events::EventRedeemOneItem{c.item});
            break;
    }
    std::optional<ShopTest::RowView> row = Row(c.item);
    ASSERT_TRUE(row.has_value()) << "no row of " << c.item;
    EXPECT_EQ(row->state, c.state);
    // Checked apart from the state number, since a change of state has to hide the old child as
    // well as show the new one.
    EXPECT_EQ(row->activeChildren, 1) << "one state child shown";
    EXPECT_EQ(row->shown, c.shown);
    if (c.countDown != nullptr) {
        EXPECT_EQ(row->countDown, c.countDown);
    }
    if (c.prog != nullptr) {
        EXPECT_EQ(row->prog, c.prog);
    }
    if (c.barTop >= 0) {
        EXPECT_FLOAT_EQ(row->barTop, c.barTop);
        EXPECT_FLOAT_EQ(row->barBottom, c.barBottom);
    }
    // The order is looked up both in the live record and in its saved text, so a removal that was
    // not saved fails here too.
    EXPECT_EQ(Shop()->GetRedeem("PayPal", c.item) != nullptr, c.orderKept);
    const std::string record = RecordText("ShopEntity_1");
    EXPECT_EQ(record.find(std::string("\"ItemName\":\"") + c.item + "\"") != std::string::npos, c.orderKept) << record;
}

// The generator's result becomes part of the test's name, so the names in the table must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Transitions, OrderStateTest, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateCase>& param) { return param.param.name; });

TEST_F(ShopBoot, RowsShowTheirStatesTexts) {
    BootGame();
    const int64_t now = Now();
    // g1 is inside its ad window and g2 is finished and waiting, while g0 gets no order, so one
    // opening shows three different states.
    AddOrder("g1", now + 60);
    AddOrder("g2", now - 100, now + 60, now + 100);
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    const auto g0 = Row("g0");
    const auto g1 = Row("g1");
    const auto g2 = Row("g2");
    ASSERT_TRUE(g0 && g1 && g2);
    EXPECT_EQ(g0->cash, "$10.00");
    EXPECT_EQ(g1->cash, "$400.00");
    EXPECT_EQ(g1->tip, "You must watch <color=#8FE476> 2</color> videos to activate order");
    EXPECT_EQ(g2->cash, "$600.00");
    EXPECT_EQ(g2->tip, "The Gift Card are processing. Please wait in patient.");
}

TEST_F(ShopBoot, AReviewThatRanOutStartsOverWithItsFastCountCleared) {
    BootGame();
    const int64_t now = Now();
    // The ad window is long past and the review has one second left, so it is still running at the
    // opening and runs out during the ticks below.
    auto order = AddOrder("g1", now - 100, now + 1);
    // One short of the five needed, so the order is not finished and the restart has some progress
    // to clear.
    order->AdNumberFastter = 4;
    const int64_t opened = Now();
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    EXPECT_EQ(Row("g1")->prog, "4/5");
    EXPECT_EQ(Row("g1")->tip, "Watch <color=#8FE476> 5</color> videos to apply directly without waiting");
    world_->loop.Advance(2000);
    const auto stored = Shop()->GetRedeem("PayPal", "g1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->AdNumberFastter, 0);
    // Restarted at the first tick after it ran out, two seconds after the opening.
    EXPECT_EQ(stored->ExchangeTicksActiveOrder, opened + 2 + 86400);
    EXPECT_EQ(Row("g1")->state, kActive);
    EXPECT_EQ(Row("g1")->prog, "0/5");
    EXPECT_NE(RecordText("ShopEntity_1").find("\"AdNumberFastter\":0"), std::string::npos);
}

// A click opens the cash-out screen when the balance covers the item, whatever the row's state.
struct ClickCase {
    const char* name;
    float balance;
    bool opens;
};
// g1 is worth $400.00. A balance equal to that is enough, and 399.99 would pass if the comparison
// rounded to whole dollars.
const ClickCase kClicks[] = {{"BalanceEqualsTheValue", 400, true}, {"BalanceAbove", 450.5f, true}, {"BalanceBelow", 399.99f, false}};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class RowClickTest : public ShopBoot, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RowClickTest, OpensTheCashoutOrSaysNotEnoughMoney) {
    const ClickCase& c = GetParam();
    BootGame();
    SetBalance("PayPal", c.balance);
    ASSERT_TRUE(OpenScreen("UIVexaShopPP"));
    // Starts after the opening, so it holds only what is logged from the click on.
    Core::LogCapture log;
    ASSERT_TRUE(ShopTest::ClickRow(boot_->core()->Services(), "UIVexaShopPP", "g1", "BtnRedeem"));
    // In the refused case the condition does not come true, so the wait runs its full length and a
    // screen that opened late would still be noticed.
    world_->loop.RunUntil([&] { return ScreenOpen("UIVexaPPCashout"); }, 2000);
    world_->loop.RunFrames(2);  // the cash-out screen starts
    EXPECT_EQ(ScreenOpen("UIVexaPPCashout"), c.opens);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "cash  : "));
    EXPECT_EQ(log.Contains(Core::LogLevel::Error, "Not enough money"), !c.opens);
    // The spy is not cleared in this test, so a tip raised while the shop opened would be counted
    // here as well.
    EXPECT_EQ(spy_->Count("EventTipMessage"), c.opens ? 0 : 1);
    if (c.opens) {
        EXPECT_EQ(CollectTest::TextAt("UIVexaPPCashout/Panel/TxtCash"), "$400.00") << "with the row's item";
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, RowClickTest, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickCase>& param) { return param.param.name; });

}  // namespace
