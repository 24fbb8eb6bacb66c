// The cash-reward service over the redeem SDK: opening on the attribution, offering, collecting and
// dropping pops, the ad events and the money events.

#include <gtest/gtest.h>

#include "vexa/World.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/FXPanel.h"
#include "services/fx/FXProvider.h"

namespace SdkTest {
namespace {

using Norvik::SDK::AD::ADEvent;
using Norvik::SDK::AD::ADStatus;
using Norvik::SDK::FX::FXMoney;
using Norvik::SDK::FX::FXOpen;
using Norvik::SDK::FX::FXPanel;
using Norvik::SDK::FX::IFX;
using VexaNS::VexaApi;

// The boot's order: events, ads (the world), then the cash service; the attribution opens the SDK.
class CashWorld {
public:
    // Builds on the container the ad world has filled, so the ad service and the bus exist before
    // the cash service starts. The spy is cleared last, which keeps events raised during the start
    // out of the tests' counts.
    explicit CashWorld(const std::string& baseUrl) : world(baseUrl) {
        provider.Register(world.ad.services);
        auto started = Async::Start(provider.Start());
        EXPECT_FALSE(started.Result().has_value());
        fx = world.ad.services.Resolve<IFX>();
        world.ad.spy.Clear();
    }
    // The body runs before any member is destroyed, so the service quits while the world's bus is
    // still alive. A test may have called Quit already, so a second call has to be harmless.
    ~CashWorld() { provider.Quit(); }

    // Only posts the callback; nothing opens until the loop runs. The network given here becomes
    // the channel of the configuration request.
    void Attribute(const std::string& network) {
        world.native().Post("setAttributionInfo", R"({"attrid":"a1","network":")" + network + R"("})");
    }
    // Opens the SDK through the attribution and waits for FXOpen.
    void Open() {
        // A failed assertion here returns from Open only, and the test goes on. Clearing the spy
        // at the end lets tests count panels and money from zero.
        Attribute("organic");
        ASSERT_TRUE(world.RunUntil([&] { return world.ad.spy.Count("FXOpen") == 1; }));
        ASSERT_TRUE(fx->FxReady());
        world.ad.spy.Clear();
    }
    // The bus calls its listeners before returning, so tests check the effects without running the
    // loop. The event itself is recorded by the spy too.
    void RaiseAd(const std::string& placeId, ADStatus status) {
        world.ad.bus->Call(ADEvent(placeId, "unit", {}, status, std::nullopt));
    }
    std::vector<FXPanel> Panels() const { return Payloads<FXPanel>("FXPanel"); }
    std::vector<FXMoney> Money() const { return Payloads<FXMoney>("FXMoney"); }

    // Declared first and so destroyed last, after the provider and the service that use it.
    World world;
    Norvik::SDK::FX::FXProvider provider;
    std::shared_ptr<IFX> fx;

private:
    template <class T>
    std::vector<T> Payloads(std::string_view name) const {
        std::vector<T> out;
        for (const auto& call : world.ad.spy.Calls()) {
            if (call.name == name) {
                EXPECT_EQ(call.group, "default");
                // The any_cast throws if an event of this name carries another type, which fails
                // the test rather than skipping the event.
                out.push_back(std::any_cast<T>(call.payload));
            }
        }
        return out;
    }
};

TEST(FXManager, OpensOnTheFirstAttributionWithAnalyticsInOrder) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    ASSERT_NE(VexaNS::VexaSdk::GetInstance(), nullptr);
    EXPECT_EQ(VexaNS::VexaSdk::GetInstance()->gameObject().name(), "FxSDK");
    std::vector<std::string> order;
    App::EventBus& bus = *cash.world.ad.bus;
    // Notes how many analytics events had been sent when FXOpen arrived. "after 1 events" means
    // that vexa_open went out before it and vexa_status after it.
    Core::Subscription opened(bus.Register<FXOpen>("default", [&](const FXOpen& open) {
        order.push_back(std::string("FXOpen ") + (open.Open() ? "true" : "false") + " after " +
                        std::to_string(cash.world.Analytics().size()) + " events");
    }));

    // Both attributions are queued before the loop runs, so the second arrives with the opening
    // already under way and must not start another.
    cash.Attribute("first-network");
    cash.Attribute("second-network");
    ASSERT_TRUE(cash.world.RunUntil([&] { return cash.world.Analytics().size() == 2; }));
    // Gives a wrongly started second opening some frames to show itself before the counts are
    // checked.
    cash.world.loop().RunFrames(5);

    EXPECT_EQ(order, std::vector<std::string>{"FXOpen true after 1 events"});
    auto events = cash.world.Analytics();
    EXPECT_EQ(events[0].first, "vexa_open");
    EXPECT_EQ(events[1].first, "vexa_status");
    EXPECT_TRUE(cash.fx->FxReady());
    EXPECT_FALSE(cash.world.ad.spy.Last<FXOpen>("FXOpen")->FailMsg());
    EXPECT_TRUE(cash.world.Logged("FXManager Success"));
    ASSERT_EQ(server.Configs().size(), 1u) << "one request, with the first attribution";
    EXPECT_EQ(server.Configs()[0],
              R"({"gameId":"tilechain","system":"android","packageName":"com.example.tilechain.native",)"
              R"("deviceId":"dev-1","idfa":"idfa-1","channel":"first-network","appVersion":"1.0.0"})");
}

// Here the real server makes the refusal, and its reason must reach FXOpen. The service stays not
// ready afterwards, so an offer raises no panel.
TEST(FXManager, ARefusedOpeningRaisesFXOpenWithTheReason) {
    TempFolder serverFolder;
    RealServer server(serverFolder.Path());
    CashWorld cash(server.BaseUrl());
    cash.Attribute("blocked");
    ASSERT_TRUE(cash.world.RunUntil([&] { return cash.world.ad.spy.Count("FXOpen") == 1; }));
    const FXOpen* open = cash.world.ad.spy.Last<FXOpen>("FXOpen");
    EXPECT_FALSE(open->Open());
    EXPECT_EQ(open->FailMsg(), "did not pass the rule");
    EXPECT_FALSE(cash.fx->FxReady());
    EXPECT_TRUE(cash.world.Logged("FXManager Fail"));
    cash.fx->SendEvent("PayPal", "LevelPP");
    EXPECT_EQ(cash.world.ad.spy.Count("FXPanel"), 0);
}

TEST(FXManager, BeforeTheOpeningNothingIsOffered) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    cash.fx->SendEvent("PayPal", "LevelPP");
    EXPECT_EQ(cash.fx->SendEventWithUnitId("PayPal", "FreePP"), "");
    EXPECT_FALSE(cash.fx->GetFXData("PayPal", "LevelPP"));
    // Starts with a value so that the check below shows the call clears the id even when it offers
    // nothing.
    std::string unitId = "stale";
    std::optional<VexaNS::CanShowResult> result;
    EXPECT_FALSE(cash.fx->ShowCollectWithEvent("PayPal", "LevelPP", unitId, result));
    EXPECT_EQ(unitId, "");
    EXPECT_FALSE(result);
    EXPECT_TRUE(cash.world.ad.spy.Calls().empty());
    cash.fx->LocalAddCash("PayPal", 1.5f, false);
    EXPECT_EQ(cash.fx->GetCurrentCashStr("PayPal"), "1.50") << "money works before the opening";
}

// Each pick condition: how the pop is offered and what stays pending.
TEST(FXManager, OffersEachPickCondition) {
    struct Case {
        const char* currency;
        const char* event;
        int panels;
        bool direct;
        bool doubleRule;
        // The value the panel shows and also the amount paid on collecting, so a doubled pop must
        // not be doubled a second time.
        float value;
    };
    const Case cases[] = {
        {"PayPal", "LevelPP", 1, false, false, 1.0f},      // ad: the range's low end
        {"PayPal", "FreePP", 1, true, false, 2.0f},        // direct
        {"PayPal", "BigNumberPP", 1, false, true, 1.25f},  // double: halved by the SDK, doubled back
        {"Amazon", "BigNumberAM", 1, false, true, 2.0f},   // 3 halved is 1 (whole), doubled 2
        {"PayPal", "RatePP", 0, false, false, 1.5f},       // nopop: collected at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ScriptedServer server;
        CashWorld cash(server.BaseUrl());
        cash.Open();
        // A unit id comes back even for the pop without a panel, although by then it has been
        // collected and is no longer pending.
        std::string unitId = cash.fx->SendEventWithUnitId(c.currency, c.event);
        ASSERT_NE(unitId, "");
        auto panels = cash.Panels();
        ASSERT_EQ(static_cast<int>(panels.size()), c.panels);
        if (c.panels == 1) {
            EXPECT_EQ(panels[0].Direct(), c.direct);
            EXPECT_EQ(panels[0].DoubleRule(), c.doubleRule);
            EXPECT_EQ(panels[0].Data().UnitId(), unitId);
            EXPECT_EQ(panels[0].Data().Name(), c.event);
            EXPECT_EQ(panels[0].Data().FXResult().value, c.value);
            EXPECT_TRUE(cash.fx->HasEvent(unitId));
            EXPECT_TRUE(cash.Money().empty());
            cash.fx->CollectCash(unitId, false);
        } else {
            EXPECT_FALSE(cash.fx->HasEvent(unitId));
        }
        // Both ways end with exactly one payment: the panel's through CollectCash, the other one
        // inside SendEventWithUnitId.
        ASSERT_EQ(cash.Money().size(), 1u);
        EXPECT_EQ(cash.Money()[0].Currency(), c.currency);
        EXPECT_EQ(cash.Money()[0].Money(), c.value);
        EXPECT_EQ(cash.fx->GetCurrentCash(c.currency), c.value);
        // Collecting directly is not an ad view, whatever the pick condition.
        EXPECT_EQ(cash.fx->GetShowAdNumber(), 0);
    }
}

TEST(FXManager, AnAdPopIsCollectedOnGivenCountedAndDroppedOnClose) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    cash.Open();
    std::string paid = cash.fx->SendEventWithUnitId("PayPal", "LevelPP");
    std::string closed = cash.fx->SendEventWithUnitId("PayPal", "LevelPP");
    ASSERT_NE(paid, closed) << "two pending pops, two unit ids";
    EXPECT_TRUE(cash.fx->HasEvent(paid));
    EXPECT_TRUE(cash.fx->HasEvent(closed));

    // The first GIVEN pays 1.0, counts one ad and forgets the pop. The second GIVEN and the CLOSE
    // then find nothing pending, so the money and the count stay at one.
    cash.RaiseAd(paid, ADStatus::GIVEN);
    cash.RaiseAd(paid, ADStatus::GIVEN);
    cash.RaiseAd(paid, ADStatus::CLOSE);
    EXPECT_EQ(cash.Money().size(), 1u);
    EXPECT_EQ(cash.fx->GetShowAdNumber(), 1);
    EXPECT_EQ(cash.world.device.SavedInt("VEXA_show_ad_number"), 1) << "the count is saved";
    EXPECT_EQ(cash.world.device.SavedFloat("VEXA_cash_amount_PayPal"), 1.0f);

    // Closed without a reward: the pop is dropped unpaid. Neither offering it again nor a late
    // GIVEN may bring it back, so the balance stays at the 1.0 from the other pop.
    cash.RaiseAd(closed, ADStatus::CLOSE);
    EXPECT_FALSE(cash.fx->HasEvent(closed));
    cash.world.ad.spy.Clear();
    cash.fx->SendEvent(closed);
    cash.RaiseAd(closed, ADStatus::GIVEN);
    EXPECT_TRUE(cash.world.ad.spy.Calls().size() == 1u) << "only the ad event itself";
    EXPECT_EQ(cash.fx->GetCurrentCash("PayPal"), 1.0f);
}

TEST(FXManager, APanelThatCollectsFirstLeavesTheAdUncounted) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    cash.Open();
    std::string unitId = cash.fx->SendEventWithUnitId("PayPal", "LevelPP");
    // Registered after the service, so it runs first.
    App::EventBus& bus = *cash.world.ad.bus;
    // Collects the pop before the service sees the same GIVEN. The service then finds nothing
    // pending, so it neither pays again nor counts the ad.
    Core::Subscription panel(bus.Register<ADEvent>("default", [&](const ADEvent& e) {
        if (e.Status() == ADStatus::GIVEN && e.Data().PlaceId() == unitId) {
            cash.fx->CollectCash(unitId, false);
        }
    }));
    cash.RaiseAd(unitId, ADStatus::GIVEN);
    EXPECT_EQ(cash.Money().size(), 1u);
    EXPECT_EQ(cash.fx->GetShowAdNumber(), 0);
}

TEST(FXManager, AMoneyListenerThatCollectsAgainIsNotPaidTwice) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    cash.Open();
    std::string unitId = cash.fx->SendEventWithUnitId("PayPal", "FreePP");
    App::EventBus& bus = *cash.world.ad.bus;
    // Collects again from inside the payment's own event. This ends only because the pop is
    // forgotten before FXMoney is raised; otherwise each payment would start another one. The
    // balance stays at 2.0.
    Core::Subscription again(bus.Register<FXMoney>("default", [&](const FXMoney&) {
        EXPECT_FALSE(cash.fx->HasEvent(unitId)) << "forgotten before the event";
        cash.fx->CollectCash(unitId, true);
    }));
    cash.fx->CollectCash(unitId, false);
    EXPECT_EQ(cash.fx->GetCurrentCash("PayPal"), 2.0f);
    EXPECT_EQ(cash.Money().size(), 1u);
}

TEST(FXManager, ReOfferingByUnitIdRaisesThePanelAgain) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    cash.Open();
    std::optional<Norvik::SDK::FX::FXData> data;
    // Creates a pending pop and keeps the message with it, but raises no panel; SendEvent with its
    // unit id does that later.
    ASSERT_TRUE(cash.fx->GetFXData("PayPal", "FreePP", std::any(std::string("gift")), data));
    EXPECT_TRUE(cash.world.ad.spy.Calls().empty()) << "asking raises nothing";
    cash.fx->SendEvent(data->UnitId());
    ASSERT_EQ(cash.Panels().size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(cash.Panels()[0].Data().Message()), "gift");
    // After the cancel the same id offers nothing, so the panel count below stays at one.
    cash.fx->CancelEvent(data->UnitId());
    cash.fx->SendEvent(data->UnitId());
    EXPECT_EQ(cash.Panels().size(), 1u);
    EXPECT_FALSE(cash.fx->GetFXData("PayPal", "NeverPP")) << "a pop that may not show";
}

// Runs without opening the SDK, as local money does not depend on it.
TEST(FXManager, LocalMoneyChangesAndTheirEvents) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    // The last argument decides only whether an event is raised; the amount is stored either way.
    // Two additions of 1.0 therefore save 2.0, while the single event carries the change of 1.0,
    // not the total.
    cash.fx->LocalAddCash("PIN_FRAG", 1.0f, false);
    EXPECT_TRUE(cash.world.ad.spy.Calls().empty());
    cash.fx->LocalAddCash("PIN_FRAG", 1.0f, true);
    // Raises its event with a negative amount, and nothing stops the balance at zero: 0 - 2 is
    // saved as -2.
    cash.fx->SubCash("PayPal", 2.0f);
    auto money = cash.Money();
    ASSERT_EQ(money.size(), 2u);
    EXPECT_EQ(money[0].Currency(), "PIN_FRAG");
    EXPECT_EQ(money[0].Money(), 1.0f);
    EXPECT_EQ(money[1].Currency(), "PayPal");
    EXPECT_EQ(money[1].Money(), -2.0f);
    EXPECT_EQ(cash.world.device.SavedFloat("VEXA_cash_amount_PIN_FRAG"), 2.0f);
    EXPECT_EQ(cash.world.device.SavedFloat("VEXA_cash_amount_PayPal"), -2.0f);
    EXPECT_EQ(cash.fx->CentToString(3.0f), "3.00");
    EXPECT_EQ(cash.fx->CentToString(1.5f), "1.50");
}

TEST(FXManager, SendReviewOverTheRealServer) {
    TempFolder serverFolder;
    RealServer server(serverFolder.Path());
    CashWorld cash(server.BaseUrl());
    std::vector<std::string> heard;
    auto callback = [&](bool ok, std::string text) { heard.push_back((ok ? "ok " : "no ") + text); };
    cash.fx->SendReview("PayPal", 1, kEmail, kAccount, callback);
    // Before the opening the refusal comes inside the call itself, without a request, so no
    // waiting is needed.
    EXPECT_EQ(heard, std::vector<std::string>{"no submit fail"}) << "not ready";

    cash.Open();
    // Enough for one redemption only: the target at index 1 is 4.00, so an accepted request leaves
    // 5 - 4 = 1, and the second request fails because 1 is below 4.
    cash.fx->LocalAddCash("PayPal", 5.0f, false);
    EXPECT_EQ(cash.fx->GetTargetCashStr("PayPal", 1), "4.00");
    // An index past the last item gives zero rather than failing.
    EXPECT_EQ(cash.fx->GetTargetCash("PayPal", 9), 0.0f);
    ASSERT_TRUE(cash.fx->GetVexaItemCondition("PayPal", 0, "active_day"));
    EXPECT_EQ(cash.fx->GetVexaItemCondition("PayPal", 0, "active_day")->value, 2);
    cash.fx->SendReview("PayPal", 1, kEmail, kAccount, callback);
    // The answer now comes over the network, so the loop has to run until the callback is heard.
    ASSERT_TRUE(cash.world.RunUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1], "ok Your redeem request has been submitted.\r\n");
    EXPECT_EQ(cash.fx->GetCurrentCash("PayPal"), 1.0f);
    cash.fx->SendReview("PayPal", 1, kEmail, kAccount, callback);
    ASSERT_TRUE(cash.world.RunUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard[2], "no submit fail");
}

TEST(FXManager, QuitForgetsThePendingPops) {
    ScriptedServer server;
    CashWorld cash(server.BaseUrl());
    cash.Open();
    std::string unitId = cash.fx->SendEventWithUnitId("PayPal", "LevelPP");
    // Quit is called here and again by the destructor. After it the old unit id is unknown, so
    // neither collecting nor a late GIVEN pays anything.
    cash.provider.Quit();
    EXPECT_FALSE(cash.fx->HasEvent(unitId));
    cash.fx->CollectCash(unitId, true);
    cash.RaiseAd(unitId, ADStatus::GIVEN);
    EXPECT_EQ(cash.fx->GetCurrentCash("PayPal"), 0.0f);
}

}  // namespace
}  // namespace SdkTest
