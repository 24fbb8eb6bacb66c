/*
 * Posts named messages through the scripted native class and checks which ad listener call each
 * one causes. The fixture puts an Ambrel component on a scene object and runs one frame so that it
 * has started; Deliver then empties the recorder, posts a text, runs another frame and returns
 * what was heard. One Recorder stands in for the rewarded, interstitial and banner listeners, so a
 * stray call shows up in the same list as the expected one. The listeners sit in the process-wide
 * AmbrelAd instance, which BridgeWorld clears before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BridgeWorld.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "services/native/Ambrel.h"

namespace {

using AmbrelNS::CallbackInfo;

// Records each listener call as "operation unitId network/placementId/adsourceId" (or "... code|message").
class Recorder : public AmbrelNS::AmbrelRewardedVideoListener,
                 public AmbrelNS::AmbrelInterstitialAdListener,
                 public AmbrelNS::AmbrelBannerAdListener {
public:
    std::vector<std::string> calls;

    void onRewardedVideoAdPlayStart(const std::string& u, const CallbackInfo& i) override {
        Add("start", u, i);
    }
    // A failure carries no CallbackInfo, so it is written without Add: code "3" and message "no
    // fill" for u1 give "fail u1 3|no fill".
    void onRewardedVideoAdPlayFail(const std::string& u, const std::string& code,
                                   const std::string& m) override {
        calls.push_back("fail " + u + " " + code + "|" + m);
    }
    void onRewardedVideoAdPlayClosed(const std::string& u, const CallbackInfo& i) override {
        Add("closed", u, i);
    }
    void onRewardedVideoAdPlayClicked(const std::string& u, const CallbackInfo& i) override {
        Add("clicked", u, i);
    }
    void onReward(const std::string& u, const CallbackInfo& i) override { Add("reward", u, i); }
    void onInterstitialAdShow(const std::string& u, const CallbackInfo& i) override { Add("i-show", u, i); }
    void onInterstitialAdClose(const std::string& u, const CallbackInfo& i) override { Add("i-close", u, i); }
    void onInterstitialAdClick(const std::string& u, const CallbackInfo& i) override { Add("i-click", u, i); }
    void onAdImpress(const std::string& u, const CallbackInfo& i) override { Add("b-impress", u, i); }
    void onAdClick(const std::string& u, const CallbackInfo& i) override { Add("b-click", u, i); }

private:
    // The slashes are written even when the fields are empty, so an info with nothing in it reads
    // "reward u1 //".
    void Add(const char* op, const std::string& u, const CallbackInfo& i) {
        calls.push_back(std::string(op) + " " + u + " " + i.GetNetworkFirmId() + "/" +
                        i.GetNetworkPlacement() + "/" + i.GetAdSourceId());
    }
};

class NativeCallback : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::GameObject::Create("Ambrel").AddComponent<AmbrelNS::Ambrel>();
        world.loop.RunFrame();
    }
    void ListenAll() {
        auto& adapter = AmbrelNS::AmbrelAd::instance();
        adapter.SetRewardedVideoListener(recorder);
        adapter.SetInterstitialListener(recorder);
        adapter.SetBannerListener(recorder);
    }
    // Clearing first makes the result belong to this one message, and returning a copy keeps it
    // valid when the next call clears the list. It reads through recorder, so it cannot be used
    // once that pointer has been reset.
    std::vector<std::string> Deliver(const std::string& callback, const std::string& json) {
        recorder->calls.clear();
        world.native->Post(callback, json);
        world.loop.RunFrame();
        return recorder->calls;
    }

    NativeTest::BridgeWorld world;
    // This is the reference that keeps the listener alive: the adapter does not, as the last test
    // shows by resetting it.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

constexpr const char* kFull =
    R"({"unitId":"u1","callbackInfo":{"network":"n","placementId":"p","adsourceId":"s"}})";

TEST_F(NativeCallback, EachMessageReachesTheListenerOperationOfItsName) {
    ListenAll();
    struct Case {
        const char* callback;
        const char* json;
        std::vector<std::string> calls;
    };
    // A missing or null callbackInfo still reaches the listener, with empty fields, and unknown
    // keys such as "extra" are ignored. The failure code may arrive as the text "3" or the number
    // 3; both are heard as "3".
    const Case cases[] = {
        {"onRewardedVideoAdPlayStart", kFull, {"start u1 n/p/s"}},
        {"onRewardedVideoAdPlayClosed", kFull, {"closed u1 n/p/s"}},
        {"onRewardedVideoAdPlayClicked", kFull, {"clicked u1 n/p/s"}},
        {"onReward", kFull, {"reward u1 n/p/s"}},
        {"onReward", R"({"unitId":"u1"})", {"reward u1 //"}},
        {"onRewardedVideoAdPlayFail",
         R"({"unitId":"u1","code":"3","message":"no fill"})",
         {"fail u1 3|no fill"}},
        {"onRewardedVideoAdPlayFail",
         R"({"unitId":"u1","code":3,"message":"no fill"})",
         {"fail u1 3|no fill"}},
        {"onInterstitialAdShow", kFull, {"i-show u1 n/p/s"}},
        {"onInterstitialAdClose", kFull, {"i-close u1 n/p/s"}},
        {"onInterstitialAdClick", kFull, {"i-click u1 n/p/s"}},
        {"onAdImpress", kFull, {"b-impress u1 n/p/s"}},
        {"onAdClick", kFull, {"b-click u1 n/p/s"}},
        {"onReward", R"({"unitId":"u1","callbackInfo":null,"extra":[1]})", {"reward u1 //"}},
    };
    Core::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.callback) + " " + c.json);
        EXPECT_EQ(Deliver(c.callback, c.json), c.calls);
        EXPECT_TRUE(
            log.Contains(Core::LogLevel::Info, std::string("AmbrelCallback ") + c.callback + " " + c.json));
    }
}

TEST_F(NativeCallback, BadTextsUnknownNamesAndMissingListenersChangeNothing) {
    Core::LogCapture log;
    // No listener of the kind set: the message does nothing more.
    auto& adapter = AmbrelNS::AmbrelAd::instance();
    // With only the banner listener set, a rewarded or interstitial message sent to the wrong kind
    // would still be recorded and seen.
    adapter.SetBannerListener(recorder);
    EXPECT_TRUE(Deliver("onReward", kFull).empty());
    EXPECT_TRUE(Deliver("onInterstitialAdShow", kFull).empty());

    ListenAll();
    EXPECT_TRUE(Deliver("onReward", "{not json").empty());
    // Well-formed JSON is not enough: an array has no unitId to read, so it is turned away like
    // broken text.
    EXPECT_TRUE(Deliver("onReward", "[]").empty());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "ad callback is not"));

    // An answer the game never asks for (account details) is not written to the log.
    EXPECT_TRUE(Deliver("onLoginSuccess", R"({"email":"someone@example.com"})").empty());
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "no handler for onLoginSuccess"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("someone@example.com"), std::string::npos) << line.text;
    }
}

TEST_F(NativeCallback, AListenerThatHasGoneAwayIsNotCalled) {
    ListenAll();
    recorder.reset();
    // Posted by hand, since Deliver would dereference the pointer that was just reset.
    world.native->Post("onReward", kFull);
    world.loop.RunFrame();  // must not reach a destroyed listener
    EXPECT_EQ(AmbrelNS::AmbrelAd::instance().RewardedVideoListener(), nullptr);
}

}  // namespace
