/*
 * Checks the ad service over a scripted native class: what it asks of the native side, what it
 * raises on the bus and when its tasks finish. A test builds an AdWorld, sets the native readiness
 * flags, calls the service, and reads back the recorded native calls and bus events. Callbacks
 * posted from the native side are checked only after the loop has run a frame. Most tables build a
 * fresh world for each row, because placements, alternation and recorded calls carry over within
 * one world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdWorld.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "services/ad/ADManager.h"
#include "services/native/Ambrel.h"

namespace {

using AdTest::AdWorld;
using Norvik::SDK::AD::ADEvent;
using Norvik::SDK::AD::ADStatus;

// Gives the first argument of the latest call, or an empty string when the method was not called,
// so expecting an empty string also checks that no ad was shown.
std::string ShownWith(const Native::ScriptedNativeComponent& native, const char* method) {
    auto calls = native.CallsOf(method);
    return calls.empty() ? std::string() : std::get<std::string>(calls.back().args.at(0));
}

TEST(AdService, StartPutsTheBridgeInTheSceneAndListensToIt) {
    Core::LogCapture log;
    AdWorld w;
    // An empty result means that the provider started without an error.
    EXPECT_FALSE(w.startResult.has_value());
    ASSERT_NE(AmbrelNS::Ambrel::instance(), nullptr);
    EXPECT_EQ(AmbrelNS::Ambrel::instance()->gameObject().name(), "Ambrel");
    EXPECT_TRUE(AmbrelNS::Ambrel::instance()->hasInit());
    EXPECT_NE(AmbrelNS::AmbrelAd::instance().RewardedVideoListener(), nullptr);
    EXPECT_NE(AmbrelNS::AmbrelAd::instance().InterstitialListener(), nullptr);
    EXPECT_NE(AmbrelNS::AmbrelAd::instance().BannerListener(), nullptr);

    // Only the network is posted, yet the logged line holds all five fields: those left out of the
    // JSON come through as empty strings.
    w.world.native->Post("setAttributionInfo", R"({"network":"NetA"})");
    w.world.loop.RunFrame();
    EXPECT_TRUE(log.Contains(
        Core::LogLevel::Info,
        R"(get Attribution  {"attrid":"","network":"NetA","campaign":"","adgroup":"","creative":""})"));
}

TEST(AdService, RewardedAdWaitsUpToThreeSecondsUnderTheLoadingCover) {
    struct Case {
        const char* name;
        int readyAfterMs;  // -1: never
        // The expected Show flags in order. An ad that is ready at once still raises the closing
        // false, though no cover was put up.
        std::vector<bool> loading;
        bool result;
    };
    const Case cases[] = {
        {"ready at once", 0, {false}, true},
        {"ready after a second", 1000, {true, false}, true},
        {"never ready", -1, {true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        w.world.native->SetBool("hasReward", c.readyAfterMs == 0);
        auto task = w.ad->ShowRewardAd("RedeemAD", false);
        // The flag turns true only after the wait has begun, so the task has to look again by
        // itself; a single check at the start would leave this row unfinished.
        if (c.readyAfterMs > 0) {
            w.world.loop.Advance(c.readyAfterMs);
            EXPECT_FALSE(task.IsDone());
            w.world.native->SetBool("hasReward", true);
        }
        if (c.readyAfterMs < 0) {
            // At 2900 ms the task must still be waiting with the cover up. The RunUntil below
            // allows 1000 ms more, so the wait has to end by 3900 ms.
            w.world.loop.Advance(2900);
            EXPECT_FALSE(task.IsDone());
            EXPECT_EQ(w.Loading(), std::vector<bool>{true});
        }
        ASSERT_TRUE(w.world.loop.RunUntil([&] { return task.IsDone(); }, 1000));
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_EQ(w.Loading(), c.loading);
        EXPECT_EQ(ShownWith(*w.world.native, "showReward"), c.result ? "RedeemAD" : "");
        EXPECT_TRUE(w.AdEvents().empty());  // the outcome comes later, from the native side
    }
}

// With the coupon flag set, the whole reward happens inside the call: the task is done before the
// loop runs, and GIVEN is raised without the native side or the loading cover.
TEST(AdService, ACouponPaysAtOnceWithoutAnAd) {
    AdWorld w;
    auto task = w.ad->ShowRewardAd("Ad_Daily", true);
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(task.Result());
    auto events = w.AdEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Status(), ADStatus::GIVEN);
    EXPECT_EQ(events[0].Data().PlaceId(), "Ad_Daily");
    // No native unit answered, so the requested placement fills both ids; after a real ad the
    // second one is the native unit id.
    EXPECT_EQ(events[0].Data().ReceivePlaceId(), "Ad_Daily");
    EXPECT_FALSE(events[0].CallbackInfo().has_value());
    EXPECT_TRUE(w.Loading().empty());
    EXPECT_TRUE(w.world.native->CallsOf("showReward").empty());
}

TEST(AdService, InterstitialShowsWhenLoadedAndSaysNotReadyOtherwise) {
    AdWorld w;
    EXPECT_FALSE(w.ad->ShowInterstitialAD("Ad_Ins_CloseVexaPanel"));
    auto events = w.AdEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Status(), ADStatus::NOREADY);
    EXPECT_EQ(events[0].Data().PlaceId(), "Ad_Ins_CloseVexaPanel");
    EXPECT_EQ(events[0].Data().ReceivePlaceId(), "Ad_Ins_CloseVexaPanel");
    EXPECT_TRUE(w.world.native->CallsOf("showInterstitial").empty());

    w.world.native->SetBool("hasInterstitial", true);
    EXPECT_TRUE(w.ad->ShowInterstitialAD("Ad_Ins_CloseVexaPanel"));
    EXPECT_EQ(ShownWith(*w.world.native, "showInterstitial"), "Ad_Ins_CloseVexaPanel");
    // Still only the NOREADY event from before: a successful show raises nothing itself, and SHOW
    // follows from the native callback.
    EXPECT_EQ(w.AdEvents().size(), 1u);
}

TEST(AdService, InterstitialRetryTriesWhileTimeLastsAndEnds) {
    struct Case {
        const char* name;
        float interval;
        float time;
        int readyOnTry;  // 0: never
        int noReady;     // failed tries
        bool result;
    };
    // The number of tries is the time divided by the interval: 3 s at 1 s gives three and 1 s at
    // 0.5 s gives two. An interval of zero or less must not loop for ever, so it gives one try,
    // and so does a time of zero.
    const Case cases[] = {
        {"three tries in three seconds", 1.f, 3.f, 0, 3, false},
        {"shown on the second try", 1.f, 3.f, 2, 1, true},
        {"half-second steps", 0.5f, 1.f, 0, 2, false},
        {"zero interval: one try", 0.f, 3.f, 0, 1, false},
        {"negative interval: one try", -1.f, 3.f, 0, 1, false},
        {"no time left still tries once", 1.f, 0.f, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        int failed = 0;
        auto sub = Core::Subscription(w.bus->Register<ADEvent>(
            "default", std::function<void(const ADEvent&)>([&](const ADEvent& e) {
                // Loads the ad just before the wanted try. For readyOnTry 2, the first failure
                // makes failed 1, and 1 + 1 matches, so the second try succeeds. For 0 the sum
                // starts at 2 and never matches.
                if (e.Status() == ADStatus::NOREADY && ++failed + 1 == c.readyOnTry) {
                    w.world.native->SetBool("hasInterstitial", true);
                }
            })));
        auto task = w.ad->ShowInterstitialADAsync("AdPlace_Inst", c.interval, c.time);
        ASSERT_TRUE(w.world.loop.RunUntil([&] { return task.IsDone(); }, 10000));
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_EQ(failed, c.noReady);
        EXPECT_EQ(w.world.native->CallsOf("showInterstitial").size(), c.result ? 1u : 0u);
    }
}

TEST(AdService, WakeUpInterstitialAlternates) {
    // Steps: 'w' wake-up with an interstitial loaded, 'n' wake-up with none, 'i' a shown interstitial,
    // 'r' a shown rewarded ad, 'q' quit. The result marks each wake-up: '1' shown, '0' skipped.
    struct Case {
        const char* steps;
        const char* shown;
    };
    // Any shown ad, and also a quit, makes the next wake-up skip, and that skip restores the turn:
    // "www" gives 1, 0, 1. A wake-up with nothing loaded leaves the turn as it was. In "nww" the
    // first w therefore still shows, and in "wnw" the skip earned by the first w is spent on the
    // last one, not on n.
    const Case cases[] = {
        {"www", "101"}, {"iww", "01"}, {"rww", "01"}, {"nww", "010"}, {"wnw", "100"}, {"qww", "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        AdWorld w;
        // Declared after the world, so that it is destroyed first, while the service its tasks use
        // is still there.
        Async::TaskScope tasks;
        std::string shown;
        for (const char* s = c.steps; *s != '\0'; ++s) {
            w.world.native->SetBool("hasInterstitial", *s != 'n');
            w.world.native->SetBool("hasReward", true);
            // Taken before the step, so that only a show made by this very wake-up counts as '1'.
            const size_t before = w.world.native->CallsOf("showInterstitial").size();
            switch (*s) {
                case 'i':
                    w.ad->ShowInterstitialAD("x");
                    // Continues the for loop, so steps that are not wake-ups leave no mark in the
                    // result.
                    continue;
                case 'r':
                    tasks.Start(w.ad->ShowRewardAd("x", false));
                    continue;
                case 'q':
                    w.services.Resolve<Norvik::SDK::AD::IADInternal>()->Quit();
                    continue;
                default:
                    w.ad->ShowWakeup("wake");
            }
            shown += w.world.native->CallsOf("showInterstitial").size() > before ? '1' : '0';
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(AdService, NativeCallbacksBecomeAdEventsOfTheLatestPlacement) {
    AdWorld w;
    Async::TaskScope tasks;
    w.world.native->SetBool("hasReward", true);
    w.world.native->SetBool("hasInterstitial", true);
    tasks.Start(w.ad->ShowRewardAd("Ad_SpinStart", false));
    // The calls below that carry a message are made on the concrete manager, not through the
    // interface pointer.
    auto* manager = dynamic_cast<Norvik::SDK::AD::ADManager*>(w.ad.get());
    ASSERT_NE(manager, nullptr);
    tasks.Start(manager->ShowRewardAd("RedeemAD", false, std::any(7)));  // the later request wins
    manager->ShowInterstitialAD("Ad_Ins_CloseVexaPanel", std::any(std::string("m")));

    const std::string info =
        R"({"unitId":"u1","callbackInfo":{"network":"n","placementId":"p","adsourceId":"s"}})";
    struct Case {
        const char* callback;
        std::string json;
        ADStatus status;
        const char* placeId;
        const char* message;  // "7", "m" or "" for none
        bool hasInfo;
        const char* failCode;
        const char* failMessage;
    };
    // Rewarded and interstitial callbacks each take the placement and message of their own latest
    // request, so "Ad_SpinStart" must not appear in any row. The last two callbacks belong to no
    // request made here, so the unit id stands in for the placement and there is no message.
    const Case cases[] = {
        {"onRewardedVideoAdPlayStart", info, ADStatus::OPEN, "RedeemAD", "7", true, "", ""},
        {"onRewardedVideoAdPlayClicked", info, ADStatus::CLICK, "RedeemAD", "7", true, "", ""},
        {"onReward", info, ADStatus::GIVEN, "RedeemAD", "7", true, "", ""},
        {"onRewardedVideoAdPlayClosed", info, ADStatus::CLOSE, "RedeemAD", "7", true, "", ""},
        {"onRewardedVideoAdPlayFail", R"({"unitId":"u1","code":"3","message":"no fill"})", ADStatus::FAIL,
         "RedeemAD", "7", false, "3", "no fill"},
        {"onInterstitialAdShow", info, ADStatus::SHOW, "Ad_Ins_CloseVexaPanel", "m", true, "", ""},
        {"onInterstitialAdClick", info, ADStatus::CLICK, "Ad_Ins_CloseVexaPanel", "m", true, "", ""},
        {"onInterstitialAdClose", info, ADStatus::CLOSE, "Ad_Ins_CloseVexaPanel", "m", true, "", ""},
        {"onAdImpress", info, ADStatus::SHOW, "u1", "", true, "", ""},
        {"onAdClick", info, ADStatus::CLICK, "u1", "", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        // The world is shared by all rows so that the requests above stay in force; clearing the
        // spy makes the count of one hold for this row alone.
        w.spy.Clear();
        w.world.native->Post(c.callback, c.json);
        w.world.loop.RunFrame();
        auto events = w.AdEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(w.spy.Calls()[0].group, "default");
        const ADEvent& e = events[0];
        EXPECT_EQ(e.Status(), c.status);
        EXPECT_EQ(e.Data().PlaceId(), c.placeId);
        EXPECT_EQ(e.Data().ReceivePlaceId(), "u1");
        std::string message;
        // The pointer form of any_cast gives null for another type instead of throwing, so an int
        // becomes "7", a string stays "m" and an empty message leaves the text empty.
        if (const int* n = std::any_cast<int>(&e.Data().Message())) {
            message = std::to_string(*n);
        } else if (const std::string* t = std::any_cast<std::string>(&e.Data().Message())) {
            message = *t;
        }
        EXPECT_EQ(message, c.message);
        // Must stop the test on a mismatch, because the optional is dereferenced below.
        ASSERT_EQ(e.CallbackInfo().has_value(), c.hasInfo);
        if (c.hasInfo) {
            EXPECT_EQ(*e.CallbackInfo(), (AmbrelNS::CallbackInfo{"n", "p", "s"}));
        }
        EXPECT_EQ(e.FailCode(), c.failCode);
        EXPECT_EQ(e.FailMessage(), c.failMessage);
    }
}

TEST(AdService, BannerShowsAtTheBottomAndHides) {
    AdWorld w;
    w.ad->ShowBannerAD();
    w.ad->HideBannerAD();
    // An exact count works because AdWorld clears the calls made while starting.
    ASSERT_EQ(w.world.native->Calls().size(), 2u);
    EXPECT_EQ(w.world.native->Calls()[0].method, "showOrReShowBanner");
    EXPECT_EQ(w.world.native->Calls()[0].args, Native::NativeArgs{int32_t{1}});
    EXPECT_EQ(w.world.native->Calls()[1].method, "hideBanner");
}

}  // namespace
