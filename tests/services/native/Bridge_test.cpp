/*
 * Runs the Ambrel component against a scripted native class and checks the calls it makes, with
 * their order and arguments, and the state it ends in. A BridgeWorld comes first in each test,
 * because it binds the native class, prepares the configuration file and owns the loop; the
 * component is added after it and starts in a loop frame. Once a configuration text is found, the
 * bridge calls setActivity and init, and from then on forwards pause and resume. The remaining
 * tests cover attribution, analytics, queries, an unbound native class and a configuration read
 * through a file URL.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeWorld.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/native/Ambrel.h"
#include "services/native/AmbrelBridgeFactory.h"
#include "services/native/AmbrelCallback.h"

namespace {

using AmbrelNS::Ambrel;
using AmbrelNS::AttributionInfo;
using NativeTest::BridgeWorld;

// The component registers itself as the instance as soon as it is added, but it is not initialised
// until a loop frame has started it and a configuration was found.
Ambrel* MakeBridge() {
    return Scene::GameObject::Create("Ambrel").AddComponent<Ambrel>();
}

// Keeps the names in call order, so one comparison against a list checks the order and also that
// no further call was made.
std::vector<std::string> Methods(const Native::ScriptedNativeComponent& native) {
    std::vector<std::string> out;
    for (const auto& call : native.Calls()) {
        out.push_back(call.method);
    }
    return out;
}

TEST(NativeBridge, StartAddsTheReceiverAndHandsTheConfigurationToTheNativeSide) {
    BridgeWorld world(std::string(R"({"network":"desktop"})"));
    Core::LogCapture log;
    Ambrel* bridge = MakeBridge();
    EXPECT_EQ(Ambrel::instance(), bridge);
    EXPECT_TRUE(bridge->gameObject().dontDestroyOnLoad());
    EXPECT_FALSE(bridge->hasInit());

    world.loop.RunFrame();

    Scene::Transform* child = bridge->transform().FindChildByName("NativeInternalObject");
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child->gameObject().GetComponent<AmbrelNS::AmbrelCallback>(), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "add NativeInternalObject"));
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "config load finish and callback"));
    // The activity has to be handed over before init, and the exact list also rules out a second
    // init.
    EXPECT_EQ(Methods(*world.native), (std::vector<std::string>{"setActivity", "init"}));
    EXPECT_EQ(world.native->CallsOf("setActivity")[0].args, Native::NativeArgs{Native::Activity{}});
    // The file's text is passed on unchanged, not parsed and written again.
    EXPECT_EQ(world.native->CallsOf("init")[0].args,
              Native::NativeArgs{std::string(R"({"network":"desktop"})")});
    EXPECT_TRUE(bridge->hasInit());
}

TEST(NativeBridge, WithoutConfigurationTextTheBridgeStaysUninitialisedAndSaysSo) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
    };
    // With nullopt no file is written at all, while the second case leaves a file without text.
    // The bridge treats both alike: it warns, stays uninitialised and makes neither start-up call.
    const Case cases[] = {{"missing file", std::nullopt}, {"empty file", std::string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BridgeWorld world(c.file);
        Core::LogCapture log;
        Ambrel* bridge = MakeBridge();
        world.loop.RunFrame();
        EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "Ambrel fail to get any config from file or code"));
        EXPECT_FALSE(bridge->hasInit());
        EXPECT_TRUE(world.native->CallsOf("init").empty());
        EXPECT_TRUE(world.native->CallsOf("setActivity").empty());
    }
}

TEST(NativeBridge, PauseAndResumeAreForwardedOnlyOnceInitialised) {
    BridgeWorld world(std::nullopt);
    Core::LogCapture log;
    Ambrel* bridge = MakeBridge();
    bridge->OnApplicationPause(true);  // before its start
    world.loop.RunFrame();
    bridge->OnApplicationPause(true);  // no configuration: still uninitialised
    bridge->OnApplicationPause(false);
    EXPECT_TRUE(world.native->CallsOf("onPause").empty());
    EXPECT_TRUE(world.native->CallsOf("onResume").empty());

    // Hands the text over directly, which initialises the bridge without a file. The calls made by
    // that are cleared next, so that the list below holds just the pause and the resume.
    bridge->RunAfterGetConfig(std::string("{}"));
    world.native->ClearCalls();
    bridge->OnApplicationPause(true);
    bridge->OnApplicationPause(false);
    EXPECT_EQ(Methods(*world.native), (std::vector<std::string>{"onPause", "onResume"}));
}

TEST(NativeBridge, ASecondBridgeDestroysItselfAndKeepsTheFirst) {
    BridgeWorld world;
    Ambrel* first = MakeBridge();
    world.loop.RunFrame();
    Scene::GameObject& second = Scene::GameObject::Create("Ambrel");
    second.AddComponent<Ambrel>();
    // The duplicate is marked for destruction while it is being added, before any frame runs. The
    // frame below then lets the destruction happen, which must not clear the instance that still
    // points to the first bridge.
    EXPECT_TRUE(second.IsDestroyPending());
    EXPECT_EQ(Ambrel::instance(), first);
    world.loop.RunFrame();
    EXPECT_EQ(Ambrel::instance(), first);
    // The second one never started: the native side was initialised once.
    EXPECT_EQ(world.native->CallsOf("init").size(), 1u);
}

TEST(NativeBridge, AnExistingReceiverObjectIsReusedWithOneReceiver) {
    BridgeWorld world;
    Core::LogCapture log;
    Scene::GameObject& root = Scene::GameObject::Create("Ambrel");
    // The child has to hang under the bridge's own transform and carry this exact name, because
    // the bridge looks for it there when it starts. Finding it with a receiver already on it, the
    // bridge must not add another, or each message would be handled twice.
    Scene::GameObject& child = Scene::GameObject::Create("NativeInternalObject", &root.transform());
    child.AddComponent<AmbrelNS::AmbrelCallback>();
    root.AddComponent<Ambrel>();
    world.loop.RunFrame();
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "find NativeInternalObject"));
    EXPECT_FALSE(log.Contains(Core::LogLevel::Info, "add NativeInternalObject"));
    EXPECT_EQ(child.GetComponents<AmbrelNS::AmbrelCallback>().size(), 1u);
}

TEST(NativeBridge, AttributionFromTwoNetworksReachesTheListenerOnceWithTheFirst) {
    BridgeWorld world;
    Ambrel* bridge = MakeBridge();
    world.loop.RunFrame();
    std::vector<AttributionInfo> got;
    bridge->SetAttributionInfoListener([&got](const AttributionInfo& info) { got.push_back(info); });

    // Both messages are posted before the frame, so one frame handles them in order: NetA goes to
    // the listener, and NetB only replaces the stored info. The fields that the first message
    // lacks, adgroup and creative, read as empty.
    world.native->Post("setAttributionInfo", R"({"attrid":"a1","network":"NetA","campaign":"c1"})");
    world.native->Post("setAttributionInfo", R"({"attrid":"a2","network":"NetB"})");
    world.loop.RunFrame();

    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (AttributionInfo{"a1", "NetA", "c1", "", ""}));
    // The holder keeps the latest, but never delivers it.
    ASSERT_TRUE(bridge->GetAttributionInfo().has_value());
    EXPECT_EQ(bridge->GetAttributionInfo()->network, "NetB");
}

TEST(NativeBridge, AnalyticsAndQueriesTravelInTheNativeForms) {
    BridgeWorld world;
    Ambrel* bridge = MakeBridge();
    world.loop.RunFrame();
    world.native->ClearCalls();

    bridge->Log("vexa_open");
    // The parameters keep the order they were given in, z before a, and the quote inside a value
    // is escaped. Without parameters the key is still written, as null.
    bridge->Log("vexa_status", {{"z", "1"}, {"a", "x\"y"}});
    auto logs = world.native->CallsOf("log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(std::get<std::string>(logs[0].args.at(0)), R"({"eventName":"vexa_open","params":null})");
    EXPECT_EQ(std::get<std::string>(logs[1].args.at(0)),
              R"({"eventName":"vexa_status","params":{"z":"1","a":"x\"y"}})");

    // The unknown key "extra" is ignored and the absent idfa reads as empty.
    world.native->SetString("getStaticInfo", R"({"gameName":"g","pn":"p","deviceid":"d","extra":1})");
    AmbrelNS::StaticInfo info = bridge->GetStaticInfo();
    EXPECT_EQ(info.gameName, "g");
    EXPECT_EQ(info.pn, "p");
    EXPECT_EQ(info.deviceid, "d");
    EXPECT_EQ(info.idfa, "");
    bridge->GetStaticInfo();
    EXPECT_EQ(world.native->CallsOf("getStaticInfo").size(), 2u);  // asked afresh each time

    auto& platform = AmbrelNS::AmbrelBridgeFactory::instance();
    // The position crosses to the native side as an int32, 1 for BOTTOM and 0 for TOP, so changing
    // the enum's values would change what the native side receives.
    platform.ShowOrReShowBanner(AmbrelNS::BannerPos::BOTTOM);
    platform.ShowOrReShowBanner(AmbrelNS::BannerPos::TOP);
    auto banners = world.native->CallsOf("showOrReShowBanner");
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].args, Native::NativeArgs{int32_t{1}});
    EXPECT_EQ(banners[1].args, Native::NativeArgs{int32_t{0}});

    // The summary is a map of texts, so the number 3 comes back as "3".
    world.native->SetString("getLoadingStatusSummary", R"({"rewarded":"ready","tries":3})");
    EXPECT_EQ(platform.GetLoadingStatusSummary(),
              (std::map<std::string, std::string>{{"rewarded", "ready"}, {"tries", "3"}}));
}

TEST(NativeBridge, WithoutTheNativeClassCallsAreRefusedSafely) {
    BridgeWorld world;
    // Unbinds the class that the world has just bound. Calls that return something then answer
    // with a default value, false or an empty StaticInfo, and the reason goes to the log as an
    // error.
    AmbrelNS::NativeClasses::Bind(AmbrelNS::AmbrelBridgeAndroid::className(), nullptr);
    Core::LogCapture log;
    auto& platform = AmbrelNS::AmbrelBridgeFactory::instance();
    EXPECT_FALSE(platform.HasReward());
    platform.ShowReward("RedeemAD");
    EXPECT_EQ(platform.GetStaticInfo(), AmbrelNS::StaticInfo{});
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "no native class"));
}

}  // namespace

namespace {

TEST(NativeBridge, PackedAssetsAreLoadedAsAUrl) {
    struct Case {
        const char* name;
        bool fileThere;
        bool init;
    };
    const Case cases[] = {{"file url", true, true}, {"file url, no file", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case gives it a fresh scene, native call list and listeners, so the
        // counts below start from zero.
        NativeTest::BridgeWorld world(c.fileThere ? std::optional<std::string>(R"({"packed":true})")
                                                  : std::nullopt);
        // The file was written through the plain path when the world was made; now the same folder
        // is named as a URL, so only the way of reading changes. The world's destructor puts the
        // earlier path back.
        Io::AppPaths::SetStreamingAssetsPath("file://" + world.folder.Path().string());
        Core::LogCapture log;
        Ambrel* bridge = MakeBridge();
        // A load through a URL need not be done within one frame, so the loop runs until the
        // finish line is logged, up to the given limit. That line is logged whether or not the
        // file was there, which lets both cases wait on it.
        ASSERT_TRUE(world.loop.RunUntil(
            [&] { return log.Contains(Core::LogLevel::Info, "config load finish"); }, 100));
        EXPECT_EQ(bridge->hasInit(), c.init);
        EXPECT_EQ(world.native->CallsOf("init").size(), c.init ? 1u : 0u);
        EXPECT_EQ(log.Contains(Core::LogLevel::Warning, "Ambrel fail to get any config from file or code"),
                  !c.init);
    }
}

}  // namespace
