// The redeem SDK object: opening, its analytics, the facade's gates and the money operations.

#include <gtest/gtest.h>

#include "World.h"
#include "services/vexa/VexaAchievementManager.h"

namespace SdkTest {
namespace {

using VexaNS::CanShowResult;
using VexaNS::CoinRuleType;
using VexaNS::PickCondition;
using VexaNS::VexaApi;
using VexaNS::VexaSdk;
using VexaNS::VexaStatus;

// The world is made without CreateSdk, so reads must fall back to zero or nothing and writes must
// leave the store untouched.
TEST(VexaSdk, WithoutTheObjectTheFacadeAnswersSafeValues) {
    ScriptedServer server;
    World world(server.BaseUrl());
    EXPECT_EQ(VexaApi::GetCash("PayPal"), 0.0f);
    EXPECT_EQ(VexaApi::GetShowAdNumber(), 0);
    EXPECT_FALSE(VexaApi::GetVexaItemByIndex("PayPal", 0));
    VexaApi::CollectCash(
        CanShowResult::Success("PayPal", true, PickCondition::nopop, CoinRuleType::Fixed, 1.0f));
    VexaApi::IncShowAdNumber();
    // The default of -1 is what an absent key returns. A result of 0 would mean that the call had
    // written something.
    EXPECT_EQ(world.device.prefs.GetFloat("VEXA_cash_amount_PayPal", -1.0f), -1.0f);
    EXPECT_EQ(world.device.prefs.GetInt("VEXA_show_ad_number", -1), -1);
}

// The object exists but Init is not called. Decisions and items need the configuration, while
// balances come from the stored counters and work at once.
TEST(VexaSdk, BeforeTheConfigurationDecisionsAndItemsAreClosedButBalancesRead) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 3.5f);

    CanShowResult decision = VexaApi::ShowCollectWithEvent("PayPal", "LevelPP");
    EXPECT_FALSE(decision.canShow);
    EXPECT_EQ(decision.reason, "vexasdk is not init");
    EXPECT_EQ(VexaApi::GetAllItems("PayPal"), nullptr);
    EXPECT_EQ(VexaApi::GetCash("PayPal"), 3.5f);
    // Checks the saved copy and not just the value in memory, with no frame run in between, so the
    // write has to happen inside the call.
    EXPECT_EQ(world.device.SavedFloat("VEXA_cash_amount_PayPal"), 3.5f) << "adding flushes";
}

TEST(VexaSdk, OpensWithVexaOpenThenSuccessThenVexaStatus) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    std::vector<std::string> order;
    VexaApi::Init(
        VexaNS::InitInfo{"tilechain", "android", "idfa-1", "1.0.0", "dev-1", "organic",
                         "com.example.tilechain"},
        [&](const VexaNS::VexaConfig&) {
            // Code in the success callback may already ask for decisions, so the status must
            // change before the callback runs.
            EXPECT_EQ(VexaApi::GetVexaStatus(), VexaStatus::VEXA_OPEN) << "open before the callback";
            // Recording the number of events sent so far pins the order: one event means vexa_open
            // went out before the callback and vexa_status had not.
            order.push_back("success after " + std::to_string(world.Analytics().size()) + " events");
        },
        [&](std::string msg) { order.push_back("fail " + msg); });
    // Init returns before the answer arrives; the load goes on while the loop runs.
    EXPECT_EQ(VexaApi::GetVexaStatus(), VexaStatus::INITING);
    // Waits for the second event and not for the callback, because vexa_status comes after the
    // callback and would be missed.
    ASSERT_TRUE(world.RunUntil([&] { return world.Analytics().size() == 2; }));

    EXPECT_EQ(order, std::vector<std::string>{"success after 1 events"});
    auto events = world.Analytics();
    EXPECT_EQ(events[0].first, "vexa_open");
    // Comparing the whole text also fixes the order of the members and that the flag and the count
    // travel as texts.
    EXPECT_EQ(events[0].second.dump(),
              R"({"vexa_sdk_version":"vexav2-v0.2.2-f1","is_open":"True","open_times":"1"})");
    EXPECT_EQ(events[1].first, "vexa_status");
    // The archieves member is JSON packed into a text, so it has to be parsed a second time before
    // its counters can be read.
    auto archieves = nlohmann::ordered_json::parse(events[1].second["archieves"].get<std::string>());
    EXPECT_EQ(archieves["VEXA_open_times"], "1");
    ASSERT_TRUE(VexaApi::GetVexaItemByIndex("PayPal", 0));
    EXPECT_EQ(VexaApi::GetVexaItemByIndex("PayPal", 0)->name, "g1");
    EXPECT_FALSE(VexaApi::GetVexaItemByIndex("PayPal", 2)) << "past the end";
    EXPECT_FALSE(VexaApi::GetVexaItemByIndex("PayPal", -1)) << "a negative index";
    EXPECT_FALSE(VexaApi::GetVexaItemByIndex("Diamond", 0)) << "a currency not configured";
    EXPECT_EQ(VexaApi::GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon"}));
}

// Configurations the SDK cannot open with: each closes it with the fail callback, "vexa_open" tells
// whether the server let it pass, and "vexa_status" never follows.
TEST(VexaSdk, ClosesWhenTheConfigurationRefusesOrItsRulesDoNotRead) {
    // In isOpen a row gives the flag expected in vexa_open, which can be "True" even though the
    // SDK ends up closed.
    struct Case {
        const char* name;
        std::string config;
        const char* isOpen;
    };
    std::string badParam = Answer().dump();
    // The count of 13 is the length of the text searched for, quotes included, and must change
    // with it. If the text is not found, replace throws, so a changed scripted answer cannot
    // quietly turn this into a valid case.
    badParam.replace(badParam.find(R"("param":"100")"), 13, R"("param":"ten")");
    std::string badCoin = Answer().dump();
    // Same replacement with 14 characters. The search text has no spaces because dump writes
    // compact JSON.
    badCoin.replace(badCoin.find(R"("coin_num":"2")"), 14, R"("coin_num":"x")");
    const Case cases[] = {
        {"refused", R"({"isSuccess":false})", "False"},
        {"pop rule param not a number", badParam, "True"},
        {"coin_num not a number", badCoin, "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server(c.config);
        World world(server.BaseUrl());
        world.CreateSdk();
        std::vector<std::string> outcome;
        VexaApi::Init(
            VexaNS::InitInfo{}, [&](const VexaNS::VexaConfig&) { outcome.push_back("success"); },
            [&](std::string msg) { outcome.push_back(msg); });
        ASSERT_TRUE(world.RunUntil([&] { return !outcome.empty(); }));
        // The wait above ends at the first callback. These extra frames give a second callback or
        // a late vexa_status the chance to appear before the counts are checked.
        world.loop().RunFrames(3);
        // Unreadable rules give the same message as a refusal by the server, so the message alone
        // does not tell them apart.
        EXPECT_EQ(outcome, std::vector<std::string>{"did not pass the rule"});
        EXPECT_EQ(VexaApi::GetVexaStatus(), VexaStatus::VEXA_CLOSE);
        auto events = world.Analytics();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, "vexa_open");
        EXPECT_EQ(events[0].second["is_open"], c.isOpen);
        // A closed SDK answers with the same reason as one that has not been opened yet.
        EXPECT_EQ(VexaApi::ShowCollectWithEvent("PayPal", "LevelPP").reason, "vexasdk is not init");
    }
}

// A second Init while the first load is running joins that load: the later callbacks take over and
// no new request is made.
TEST(VexaSdk, ASecondInitDuringTheLoadOnlyReplacesTheCallbacks) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    int first = 0;
    int second = 0;
    // The fail callback is null, which Init accepts here because the load succeeds.
    VexaApi::Init(
        VexaNS::InitInfo{}, [&](const VexaNS::VexaConfig&) { ++first; }, nullptr);
    VexaApi::Init(
        VexaNS::InitInfo{}, [&](const VexaNS::VexaConfig&) { ++second; }, nullptr);
    ASSERT_TRUE(world.RunUntil([] { return VexaApi::GetVexaStatus() == VexaStatus::VEXA_OPEN; }));
    // Leaves time for a stray call to the first callback or a second call to the other before they
    // are counted.
    world.loop().RunFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(server.Configs().size(), 1u);
}

// The first object stays the instance. The newcomer has to give way without touching the stored
// counters.
TEST(VexaSdk, ASecondObjectDestroysItself) {
    ScriptedServer server;
    World world(server.BaseUrl());
    VexaSdk& first = world.CreateSdk();
    Scene::GameObject& extra = Scene::GameObject::Create("FxSDK");
    extra.AddComponent<VexaSdk>();
    // The object is marked at once, as soon as the component is added; the frame below then lets
    // the removal take place.
    EXPECT_TRUE(extra.IsDestroyPending());
    world.loop().RunFrame();
    // Checked after the removal, so that the extra object's destruction is shown not to clear the
    // instance.
    EXPECT_EQ(VexaSdk::GetInstance(), &first);
    EXPECT_EQ(world.device.prefs.GetInt("VEXA_open_times"), 1) << "the second object counted no opening";
}

TEST(VexaSdk, CollectingARandomDecisionRaisesBalanceAndRandomCounterAndFlushes) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    VexaApi::CollectCash(CanShowResult::Success("PayPal", true, PickCondition::ad, CoinRuleType::Rand, 2.0f));
    VexaApi::CollectCash(
        CanShowResult::Success("PayPal", true, PickCondition::nopop, CoinRuleType::Fixed, 0.5f));
    EXPECT_EQ(world.device.SavedFloat("VEXA_cash_amount_PayPal"), 2.5f);
    EXPECT_EQ(world.device.SavedFloat("VEXA_rand_cash_amount_PayPal"), 2.0f);
}

// Reads the saved values right after each call without running a frame, as an app killed at that
// moment would leave them.
TEST(VexaSdk, AWatchedAdCountAndTheLevelSurviveAKilledApp) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    VexaApi::IncShowAdNumber();
    EXPECT_EQ(world.device.SavedInt("VEXA_show_ad_number"), 1);
    VexaApi::SetLevel(12);
    EXPECT_EQ(world.device.SavedInt("VEXA_cp_level"), 12);
}

TEST(VexaSdk, DecisionsComeFromThePopRulesOnceOpen) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    world.Open();
    // Queues the next random number, so the amount drawn for the decision is known in advance.
    world.random.PushFloat(3.25f);
    CanShowResult decision = VexaApi::ShowCollectWithEvent("PayPal", "LevelPP");
    EXPECT_TRUE(decision.canShow);
    EXPECT_EQ(decision.value, 3.25f);
    EXPECT_EQ(decision.currency, "PayPal");
    // The SDK is open here, so the reason names the currency that was not found instead of saying
    // that the SDK is not ready.
    EXPECT_EQ(VexaApi::ShowCollectWithEvent("Diamond", "LevelPP").reason, "not find this currency Diamond");
}

}  // namespace
}  // namespace SdkTest
