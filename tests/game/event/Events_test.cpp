/*
 * Checks the event payloads at three levels: the values and texts they hold, the names they report
 * for themselves and their members, and how they travel over the bus. The bus test registers a
 * handler by name and another by type for the same event, then sends that event both ways and logs
 * who heard it. The other tests need no bus and work on payloads built on the spot. Expected
 * texts, names and member orders are written out as literals, so a change to one in a payload has
 * to be repeated here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/event/ECoins.h"
#include "game/event/EventLottoNumbers.h"
#include "game/event/EventMaskSwitch.h"
#include "game/event/EventModelUI.h"
#include "game/event/EventRedeemAdNumberRefresh.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIAccountFilled.h"
#include "game/event/EventToUIActiveLoading.h"
#include "game/event/EventToUIFlyGift.h"
#include "game/event/EventToUIOnlineReward.h"
#include "game/event/EventToUIRedPoint.h"
#include "game/event/EventToUIResReward.h"
#include "game/event/GameEnd.h"
#include "game/event/GameStart.h"
#include "platform/app/EventBus.h"

namespace {

using namespace Game::Events;

TEST(EventTipMessage, MakesItsFixedTexts) {
    struct Case {
        EventTipMessage tip;
        const char* text;
    };
    // Each row pairs a finished tip with its exact text, spacing and spelling included. The setter
    // rows start from "free text" to show that a setter replaces what the constructor stored. The
    // last row shows that unknown text passes through unchanged, with its outer spaces and its
    // {0}.
    const Case cases[] = {
        {EventTipMessage(), "NO ADS"},
        {EventTipMessage("free text").SetNoAd(), "NO ADS"},
        {EventTipMessage("free text").SetNotEnoughMoney(), "Not Enough Money"},
        {EventTipMessage::NetworkError(), "Server time loading failed!"},
        {EventTipMessage::NotEnoughScore(), "Not enough score to receive reward!"},
        {EventTipMessage::NoEnoughTick(), "Not enough ticks to receive reward!"},
        {EventTipMessage::NoEnoughFrag(), "Not enough  real rewards puzzle!"},
        {EventTipMessage::CongrationRedeemSuc(),
         "The redeem is successful, please wait patiently. We will contact you soon."},
        {EventTipMessage::NoCardHint(), "No cards to move!"},
        {EventTipMessage::Test(), "testtest"},
        {EventTipMessage::GameOver(), "GAME OVER"},
        {EventTipMessage::GameSuc(), "CONGRATIONS!"},
        {EventTipMessage::PlayIdNull(), "Please enter Player Id!"},
        {EventTipMessage::NotEnoughDiamond(), "Not Enough Diamond"},
        {EventTipMessage("  Not translated {0}  "), "  Not translated {0}  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tip.Message, c.text);
    }
    EventTipMessage tip("x");
    // Comparing addresses proves that the setter returns the tip itself and not a copy, which is
    // what chained calls rely on.
    EXPECT_EQ(&tip.SetNoAd(), &tip);
}

TEST(Payloads, TypedAndNamedCallsMeetOnTheBus) {
    App::EventBus bus;
    // Declared before the subscriptions, so it is destroyed after them and outlives the handlers
    // that capture it by reference.
    std::vector<std::string> seen;
    // A named handler that tests the payload type itself, as the game manager does.
    Core::Subscription named = bus.Register("EventModelUI", "default", [&](const std::any& p) {
        // The pointer form of any_cast yields null for a wrong type and for an empty any, where
        // the reference form would throw.
        const auto* e = std::any_cast<EventModelUI>(&p);
        seen.push_back(e ? "named:" + e->UIName : "named:ignored");
    });
    Core::Subscription typed = bus.Register<EventModelUI>(
        "default", [&](const EventModelUI& e) { seen.push_back("typed:" + e.UIName); });

    EventModelUI open;
    open.UIName = "UIShop";
    open.ModelUICount = 1;
    open.IsOpen = true;
    bus.Call(open);                                                    // typed call
    bus.Call("EventModelUI", "default", std::any(open));               // named call
    bus.Call("EventModelUI", "default", std::any(EventTipMessage()));  // wrong payload
    bus.Call("EventModelUI");                                          // no payload
    // The first two calls each reach both handlers, typed one first, which gives four entries. The
    // last two carry no EventModelUI, so the typed handler is skipped and the named one logs
    // "named:ignored" twice.
    EXPECT_THAT(seen, ::testing::ElementsAre("typed:UIShop", "named:UIShop", "typed:UIShop", "named:UIShop",
                                             "named:ignored", "named:ignored"));
}

template <class T>
std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    // Needs a T that can be built without arguments; only the names are collected, so its values
    // do not matter.
    T value{};
    // The second parameter is generic because the members differ in type.
    Reflect::ForEachMember(value, [&](const char* name, const auto&) { names.emplace_back(name); });
    return names;
}

TEST(Payloads, NameTheirEventsAndMembers) {
    EXPECT_STREQ(Game::Event::GameStart::EventName, "GameStart");
    EXPECT_STREQ(Game::Event::GameEnd::EventName, "GameEnd");
    EXPECT_STREQ(Game::Event::EventLottoNumbers::EventName, "EventLottoNumbers");
    EXPECT_STREQ(EventToUIAccountFilled::EventName, "EventToUIAccountFilled");
    EXPECT_STREQ(EventRedeemAdNumberRefresh::EventName, "EventRedeemAdNumberRefresh");
    EXPECT_STREQ(EventToUIOnlineReward::EventName, "EventToUIOnlineReward");
    EXPECT_STREQ(ECoins::EventName, "ECoins");
    // ElementsAre compares position by position, so reordering the reflected members fails here
    // even when the set of names is the same.
    EXPECT_THAT(MemberNames<ECoins>(), ::testing::ElementsAre("Add", "ShowAnim", "ShowFragAnim", "UseTarget",
                                                              "TargetPos", "TargetObj"));
    EXPECT_THAT(MemberNames<EventModelUI>(), ::testing::ElementsAre("ModelUICount", "UIName", "IsOpen"));
    EXPECT_THAT(MemberNames<EventMaskSwitch>(), ::testing::ElementsAre("Color", "Duration", "IsFadeToZero"));
    EXPECT_THAT(MemberNames<EventToUIRedPoint>(), ::testing::ElementsAre("RedPointKey", "IsTip"));
    // A payload without reflected members still goes through ForEachMember and yields an empty
    // list.
    EXPECT_TRUE(MemberNames<EventToUIAccountFilled>().empty());
}

TEST(Payloads, StartFromTheirDocumentedValues) {
    const ECoins coins;
    // One flag that starts true is enough to fail this, but the message will not tell which.
    EXPECT_FALSE(coins.Add || coins.ShowAnim || coins.ShowFragAnim || coins.UseTarget);
    EXPECT_EQ(coins.TargetObj.Get(), nullptr);

    const EventMaskSwitch mask(true, 0.5f);
    EXPECT_TRUE(mask.IsFadeToZero());
    // 0.5 has an exact binary form, so plain equality is fine for this float.
    EXPECT_EQ(mask.Duration(), 0.5f);
    // The constructor call passes no colour, so these are the values the mask starts with: no red
    // and full alpha.
    EXPECT_EQ(mask.Color().r, 0.f);
    EXPECT_EQ(mask.Color().a, 1.f);

    const EventToUIRedPoint red(true, "Main.Lotto");
    EXPECT_TRUE(red.IsTip);
    EXPECT_EQ(red.RedPointKey, "Main.Lotto");
    const EventToUIResReward res("PS5", 3);
    EXPECT_EQ(res.ResName, "PS5");
    EXPECT_EQ(res.RewardCount, 3);
    EXPECT_EQ(EventToUIFlyGift(Game::EFlyGiftState::ETimeUp).State(), Game::EFlyGiftState::ETimeUp);
    EXPECT_TRUE(EventToUIActiveLoading(true).Active());
}

}  // namespace
