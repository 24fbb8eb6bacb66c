/*
 * Checks that messages sent to an object by name arrive through the loop. Send only queues, so
 * each test runs a frame before it looks at the Inbox components, which write down the method and
 * text in order of arrival. The tests also fix which object is chosen when names repeat and what
 * is logged when none matches.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/Messages.h"

using ::testing::ElementsAre;

namespace {
class Inbox : public Scene::Component {
public:
    std::vector<std::string> got;
    void OnMessage(const std::string& method, const std::any& arg) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // argument that is not a std::string is recorded as "?".
        const auto* text = std::any_cast<std::string>(&arg);
        got.push_back(method + "(" + (text != nullptr ? *text : "?") + ")");
    }
};
}  // namespace

class EngineMessages : public SceneFixture {};

TEST_F(EngineMessages, DeliveredNextFrameInOrderToTheNamedObject) {
    // Shares its name with the bridge and is created first, so a search by creation order alone
    // would pick this one.
    Scene::GameObject& hidden = Scene::GameObject::Create("NativeInternalObject");
    hidden.SetActive(false);
    auto* hiddenInbox = hidden.AddComponent<Inbox>();
    Scene::GameObject& bridge = Scene::GameObject::Create("NativeInternalObject");
    auto* inbox = bridge.AddComponent<Inbox>();
    auto* second = bridge.AddComponent<Inbox>();

    Scene::Messages::Send("NativeInternalObject", "OnAdLoaded", R"({"unit":"a"})");
    Scene::Messages::Send("NativeInternalObject", "OnAdShown", "{}");
    EXPECT_TRUE(inbox->got.empty()) << "delivered on the loop, not inline";
    loop.RunFrame();
    EXPECT_THAT(inbox->got, ElementsAre(R"(OnAdLoaded({"unit":"a"}))", "OnAdShown({})"));
    EXPECT_EQ(second->got, inbox->got) << "every component of the object";
    EXPECT_TRUE(hiddenInbox->got.empty()) << "an active object of the name comes first";
}

TEST_F(EngineMessages, ReachesAnInactiveObjectWhenItIsTheOnlyOne) {
    Scene::GameObject& o = Scene::GameObject::Create("Solo");
    auto* inbox = o.AddComponent<Inbox>();
    o.SetActive(false);
    Scene::Messages::Send("Solo", "Ping", "1");
    loop.RunFrame();
    EXPECT_THAT(inbox->got, ElementsAre("Ping(1)"));
}

TEST_F(EngineMessages, NoSuchObjectIsAWarning) {
    Core::LogCapture log;
    Scene::Messages::Send("Nobody", "Ping", "");
    loop.RunFrame();
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "no object named 'Nobody' for Ping"));
}
