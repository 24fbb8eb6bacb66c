/*
 * Checks a scripted native bridge that records calls, returns preset answers, and sends posted
 * messages through the main loop to a receiver in the scene.
 */
#include "platform/native/ScriptedNativeComponent.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

class Receiver : public Scene::Component {
public:
    std::vector<std::pair<std::string, std::string>> got;
    void OnMessage(const std::string& method, const std::any& arg) override {
        // Throws std::bad_any_cast unless the payload is a std::string.
        got.emplace_back(method, std::any_cast<std::string>(arg));
    }
};

TEST(ScriptedNative, RecordsCallsAnswersAsToldAndPostsMessages) {
    Loop::MainLoop loop;
    Scene::SceneManager scene(loop);
    auto* receiver = Scene::GameObject::Create(Native::kCallbackObject).AddComponent<Receiver>();
    Native::ScriptedNativeComponent native;

    native.Call("setActivity", {Native::Activity{}});
    native.Call("init", {std::string("{}")});
    // No answer has been set yet, so the call falls back to false.
    EXPECT_FALSE(native.CallBool("hasReward"));
    native.SetBool("hasReward", true);
    native.SetString("getStaticInfo", R"({"model":"x"})");
    EXPECT_TRUE(native.CallBool("hasReward"));
    EXPECT_EQ(native.CallString("getStaticInfo"), R"({"model":"x"})");

    // The five are setActivity, init, hasReward twice and getStaticInfo; SetBool and SetString
    // leave no entry.
    ASSERT_EQ(native.Calls().size(), 5u);
    EXPECT_EQ(native.Calls()[0].method, "setActivity");
    EXPECT_EQ(native.Calls()[1].args, Native::NativeArgs{std::string("{}")});
    EXPECT_EQ(native.CallsOf("hasReward").size(), 2u);

    native.Post("onReward", R"({"unitId":"u1"})");
    // Post only queues the message; the frame run below delivers it.
    EXPECT_TRUE(receiver->got.empty());
    loop.RunFrame();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0], (std::pair<std::string, std::string>{"onReward", R"({"unitId":"u1"})"}));
}

}  // namespace
