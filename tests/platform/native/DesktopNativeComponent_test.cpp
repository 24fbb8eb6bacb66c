/*
 * Drives the desktop ad, attribution and analytics bridge through simulated time and checks what
 * it answers and sends. A test passes a JSON configuration to init, steps the main loop, then
 * reads two channels: the direct results of CallBool and CallString, and the messages the loop
 * delivers to a Receiver in the scene. The received list keeps those messages with their frame and
 * time, so order and delay can be checked.
 */
#include "platform/native/DesktopNativeComponent.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

using Native::DesktopNativeComponent;
using Native::NativeArgs;

struct Received {
    std::string method;
    std::string json;
    double time;  // unscaled seconds when delivered
    int64_t frame;
};

// Stands where the bridge's callback receiver will be.
class Receiver : public Scene::Component {
public:
    // Borrowed from the fixture; it must be set before the first message, as OnMessage doesn't
    // check for null.
    std::vector<Received>* out = nullptr;
    // The payload has to be a std::string, since any_cast throws std::bad_any_cast for another
    // type. Time and frame are read during delivery, not when the message was queued.
    void OnMessage(const std::string& method, const std::any& arg) override {
        auto* loop = Loop::MainLoop::Current();
        out->push_back({method, std::any_cast<std::string>(arg), loop->UnscaledTime(), loop->FrameCount()});
    }
};

// Members are built in declaration order, so loop, random and folder exist before native takes
// them and outlive it.
class DesktopNative : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    Core::ScriptedRandom random;
    std::filesystem::path folder = std::filesystem::path(TILECHAIN_BINARY_DIR) / "native-test" /
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    DesktopNativeComponent native{loop, random, folder};
    std::vector<Received> received;

    void SetUp() override {
        // Files from an earlier run must go: analytics lines are appended, and the analytics test
        // compares the whole file.
        std::filesystem::remove_all(folder);
        Scene::GameObject::Create(Native::kCallbackObject).AddComponent<Receiver>()->out = &received;
    }
    void Init(const std::string& config) { native.Call("init", {std::string(config)}); }
    // Leaves attribution out because it comes on its own timer and would disturb the exact ad
    // sequences compared here. The attribution test reads received directly.
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& r : received) {
            if (r.method != "setAttributionInfo") {
                out.push_back(r.method);
            }
        }
        return out;
    }
};

// Follows one rewarded ad from load to reload. The 500 ms load is checked from both sides, at 400
// ms and 600 ms, and attribution is put off to 100000 ms so that received can be indexed as ad
// messages only.
TEST_F(DesktopNative, RewardedAdAnswersStartRewardClosedInOrderOnTheMainLoop) {
    Init(R"({"rewarded": {"unitId": "u1", "fillRate": 1, "loadDelayMs": 500, "playTimeMs": 2000},
             "network": "sim", "attribution": {"delayMs": 100000}})");
    EXPECT_FALSE(native.CallBool("hasReward"));
    loop.Advance(400);
    EXPECT_FALSE(native.CallBool("hasReward"));
    loop.Advance(200);
    ASSERT_TRUE(native.CallBool("hasReward"));

    native.Call("showReward", {std::string("RedeemAD")});
    EXPECT_TRUE(received.empty()) << "answers come as messages, never inside the call";
    const int64_t shownAt = loop.FrameCount();
    const double shownTime = loop.UnscaledTime();
    loop.RunFrame();
    ASSERT_EQ(Methods(), std::vector<std::string>{"onRewardedVideoAdPlayStart"});
    EXPECT_EQ(received[0].frame, shownAt + 1);
    EXPECT_FALSE(native.CallBool("hasReward")) << "the shown ad is spent";

    // The 2000 ms of play end within this step. Reward and close share a frame, reward first, and
    // the 0.05 s tolerance below allows for delivery on a frame boundary.
    loop.Advance(2100);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"onRewardedVideoAdPlayStart", "onReward",
                                                   "onRewardedVideoAdPlayClosed"}));
    EXPECT_NEAR(received[1].time - shownTime, 2.0, 0.05);
    EXPECT_EQ(received[1].frame, received[2].frame);
    auto info = Io::Json::Parse(received[1].json);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ((*info)["unitId"], "u1");
    EXPECT_EQ((*info)["callbackInfo"]["network"], "sim");
    EXPECT_TRUE((*info)["callbackInfo"].contains("placementId"));
    EXPECT_TRUE((*info)["callbackInfo"].contains("adsourceId"));

    // 600 ms covers the 500 ms load delay even if the next load starts only at the close.
    loop.Advance(600);  // the next ad has loaded
    EXPECT_TRUE(native.CallBool("hasReward"));
}

// Load attempts end at about 1000 ms and 2000 ms, so the checks at 1100 ms and 2100 ms see first
// the miss and then the fill.
TEST_F(DesktopNative, FillRateDrawsDecideLoadsAndAnUnloadedShowFails) {
    // fillRate 0.5: draw 0.9 misses, the retry's 0.1 fills.
    random.PushValue(0.9f).PushValue(0.1f);
    Init(R"({"rewarded": {"unitId": "u1", "fillRate": 0.5, "loadDelayMs": 1000},
             "interstitial": {"fillRate": 0}, "attribution": {"delayMs": 100000}})");
    loop.Advance(1100);
    EXPECT_FALSE(native.CallBool("hasReward"));
    // Showing without a loaded ad still gets an answer, a fail message on the next frame, so a
    // caller isn't left waiting.
    native.Call("showReward", {std::string("Ad_SpinStart")});
    loop.RunFrame();
    ASSERT_EQ(Methods(), std::vector<std::string>{"onRewardedVideoAdPlayFail"});
    auto fail = Io::Json::Parse(received[0].json);
    ASSERT_TRUE(fail.ok());
    EXPECT_EQ(*fail, (Io::Json::Value{{"unitId", "u1"}, {"code", "3"}, {"message", "no fill"}}));

    loop.Advance(1000);
    EXPECT_TRUE(native.CallBool("hasReward"));
    EXPECT_FALSE(native.CallBool("hasInterstitial"));
}

TEST_F(DesktopNative, InterstitialAndBannerCallbacks) {
    Init(
        R"({"interstitial": {"unitId": "i1", "loadDelayMs": 0, "playTimeMs": 1000}, "banner": {"unitId": "b1"},
             "attribution": {"delayMs": 100000}})");
    loop.Advance(100);
    ASSERT_TRUE(native.CallBool("hasInterstitial"));
    native.Call("showInterstitial", {std::string("Ad_Ins_CloseVexaPanel")});
    native.Call("showOrReShowBanner", {int32_t{1}});
    // Runs past the 1000 ms play time, so the close is in the list. The banner's own state is read
    // from the status summary, where position 1 appears as "bottom".
    loop.Advance(1100);
    EXPECT_EQ(Methods(),
              (std::vector<std::string>{"onInterstitialAdShow", "onAdImpress", "onInterstitialAdClose"}));
    auto status = Io::Json::Parse(native.CallString("getLoadingStatusSummary"));
    ASSERT_TRUE(status.ok());
    for (const auto& [key, value] : status->items()) {
        EXPECT_TRUE(value.is_string()) << key;
    }
    EXPECT_EQ((*status)["banner"], "bottom");
    native.Call("hideBanner");
    EXPECT_EQ(Io::Json::Parse(native.CallString("getLoadingStatusSummary")).value()["banner"], "hidden");
}

// The 3000 ms delay is bracketed by checks at 2900 ms and 3100 ms. The expected object includes
// adgroup and creative although the configuration doesn't name them.
TEST_F(DesktopNative, AttributionArrivesAfterItsDelayWithTheConfiguredNetwork) {
    Init(R"({"attribution": {"delayMs": 3000, "network": "Paid", "campaign": "c7"}})");
    loop.Advance(2900);
    EXPECT_TRUE(received.empty());
    loop.Advance(200);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "setAttributionInfo");
    auto info = Io::Json::Parse(received[0].json);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(
        *info,
        (Io::Json::Value{
            {"attrid", ""}, {"network", "Paid"}, {"campaign", "c7"}, {"adgroup", ""}, {"creative", ""}}));
    loop.Advance(10000);
    EXPECT_EQ(received.size(), 1u) << "one attribution per run";
}

// Three settings go in, yet 15 fields come out, so a key is present whether configured or not. A
// setting of the wrong type, here the number 7, gives a warning and the fallback instead of being
// converted to text.
TEST_F(DesktopNative, StaticInfoComesFromTheSettingsWithEveryField) {
    {
        Core::LogCapture log;
        Init(R"({"staticInfo": {"gameName": "tilechain", "model": "Pixel", "appVersion": 7}})");
        EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "\"appVersion\" is not a text"));
    }
    auto info = Io::Json::Parse(native.CallString("getStaticInfo"));
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->size(), 15u);
    EXPECT_EQ((*info)["gameName"], "tilechain");
    EXPECT_EQ((*info)["model"], "Pixel");
    EXPECT_EQ((*info)["appVersion"], "") << "a non-text setting falls back";
    EXPECT_EQ((*info)["android_id"], "");
}

TEST_F(DesktopNative, AnalyticsLinesAreAppendedAndBadOnesRefused) {
    Init(R"({"analyticsFile": "events.jsonl"})");
    native.Call("log", {std::string(R"({"eventName":"redeem_open","params":{"from":"hud"}})")});
    {
        Core::LogCapture log;
        // One input isn't JSON, the other lacks eventName. The file comparison below shows that
        // neither left a line, while null params are accepted.
        native.Call("log", {std::string("not json")});
        native.Call("log", {std::string(R"({"params":{}})")});
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "log needs"));
    }
    native.Call("log", {std::string(R"({"eventName":"pay_success","params":null})")});
    auto file = Io::Files::Read(folder / "events.jsonl");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ((*file),
              "{\"eventName\":\"redeem_open\",\"params\":{\"from\":\"hud\"}}\n"
              "{\"eventName\":\"pay_success\",\"params\":null}\n");
    EXPECT_EQ(native.AnalyticsPath(), folder / "events.jsonl");
}

// The cases share one component that must stay uninitialised: an init with wrong arguments doesn't
// count, and no misuse may queue a message.
TEST_F(DesktopNative, MisuseIsLoggedAndAnswersSafely) {
    struct Case {
        const char* name;
        void (*call)(DesktopNativeComponent&);
        const char* logged;
    };
    const Case cases[] = {
        {"unknown method", [](DesktopNativeComponent& n) { n.Call("login"); }, "no native method"},
        {"init without text", [](DesktopNativeComponent& n) { n.Call("init", {int32_t{1}}); },
         "wrong arguments"},
        {"bool of a text call", [](DesktopNativeComponent& n) { EXPECT_FALSE(n.CallBool("getStaticInfo")); },
         "wrong kind of result"},
        {"text of a bool call", [](DesktopNativeComponent& n) { EXPECT_EQ(n.CallString("hasReward"), ""); },
         "wrong kind of result"},
        {"bad banner position", [](DesktopNativeComponent& n) { n.Call("showOrReShowBanner", {int32_t{5}}); },
         "banner position"},
    };
    for (const Case& c : cases) {
        // A new capture per case, since two cases expect the same text and an earlier line must
        // not satisfy a later one.
        Core::LogCapture log;
        c.call(native);
        EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, c.logged) ||
                    log.Contains(Core::LogLevel::Error, c.logged))
            << c.name;
    }
    EXPECT_FALSE(native.IsInitialized());
    loop.Advance(100);
    EXPECT_TRUE(received.empty());
}

TEST_F(DesktopNative, ConfigurationThatIsNotJsonFallsBackToTheDefaults) {
    Core::LogCapture log;
    Init("{broken");
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "configuration is not a JSON object"));
    EXPECT_TRUE(native.IsInitialized());
    // Passes only while the default rewarded ad loads within 1100 ms.
    loop.Advance(1100);
    EXPECT_TRUE(native.CallBool("hasReward"));
    native.Call("onPause");
    EXPECT_TRUE(native.IsPaused());
    native.Call("onResume");
    EXPECT_FALSE(native.IsPaused());
}

// The loop outlives the component, so the attribution due at 500 ms must not be sent after the
// reset. The fixture's own component is never initialised here and so has no attribution of its
// own to send.
TEST_F(DesktopNative, DestroyedComponentSendsNothingMore) {
    auto other = std::make_unique<DesktopNativeComponent>(loop, random, folder);
    other->Call("init", {std::string(R"({"attribution": {"delayMs": 500}})")});
    other.reset();
    loop.Advance(1000);
    EXPECT_TRUE(received.empty());
}

}  // namespace
