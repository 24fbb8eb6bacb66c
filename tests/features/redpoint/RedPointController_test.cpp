/*
 * Exercises the red point tree: counts are set on leaves through dotted keys, a changed leaf
 * re-sums its direct parent, and registered listeners hear the results. The fixture loads the
 * game's own table through the config controller, because keys find nothing until the red point
 * controller has started. Listeners record or log what they are told, so the tests compare whole
 * call sequences, including the call made at registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/redpoint/GameTestRedPoint.h"
#include "features/redpoint/RedPointController.h"
#include "game/config/ConfigController.h"
#include "game/data/TbRedPoint.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

namespace {

using Game::RedPointNode;

// Records every call: the node's name and its count at the time.
struct Listener : Game::IRedPointComp {
    std::vector<std::pair<std::string, int32_t>> calls;
    // The node arrives by reference and changes later, so its name and count are copied at the
    // moment of the call.
    void OnNumModifyAction(const RedPointNode& node) override {
        calls.emplace_back(node.NodeName, node.PointNum);
    }
};

using Calls = std::vector<std::pair<std::string, int32_t>>;

// The game's own table: Main.Lotto, Main.Spin, Main.Timegift and Main.Daily below "Root".
class RedPointTree : public ::testing::Test {
protected:
    // Order matters: the config is loaded first, then handed over, and only then is the tree
    // started. Both starts finish without a main loop, which the IsDone checks confirm.
    RedPointTree() {
        auto config = std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
        EXPECT_TRUE(Async::Start(config->Start()).IsDone());
        red_.SetConfig(config);
        EXPECT_TRUE(Async::Start(red_.Start()).IsDone());
        EXPECT_EQ(red_.RedPointTable()->Lotto(), "Main.Lotto");
        EXPECT_EQ(red_.RedPointTable()->Daily(), "Main.Daily");
    }
    // Throws if the tree has no "Main" node, so a missing table row fails the test instead of
    // yielding a null.
    const RedPointNode& Main() const { return *red_.Root()->ChildNodes.at("Main"); }

    Game::RedPointController red_;
};

// With Lotto at 1 and Daily at 2, Main goes 0, 1, 3. Setting Lotto to 1 a second time calls its
// own listener but not Main's, whose sum stays 1.
TEST_F(RedPointTree, ALeafSetNotifiesItAndReSumsItsParentOnly) {
    Listener lotto, main;
    red_.RegisterRedPoint("Main.Lotto", &lotto);
    red_.RegisterRedPoint("Main", &main);
    EXPECT_EQ(lotto.calls, (Calls{{"Lotto", 0}}));  // called at once on registration
    EXPECT_EQ(main.calls, (Calls{{"Main", 0}}));

    red_.SetRedPointNum("Main.Lotto", 1);
    red_.SetRedPointNum("Main.Lotto", 1);  // the leaf hears it again, the parent's sum is unchanged
    red_.SetRedPointNum("Main.Daily", 2);
    EXPECT_EQ(lotto.calls, (Calls{{"Lotto", 0}, {"Lotto", 1}, {"Lotto", 1}}));
    EXPECT_EQ(main.calls, (Calls{{"Main", 0}, {"Main", 1}, {"Main", 3}}));
    EXPECT_EQ(red_.Root()->PointNum, 0);  // two levels up is not re-summed

    // 1 - 3 would be -2 and is held at 0, so Main becomes 0 + 2 = 2.
    red_.ModifyRedPointNum("Main.Lotto", -3);  // never below 0
    EXPECT_EQ(lotto.calls.back(), (std::pair<std::string, int32_t>{"Lotto", 0}));
    EXPECT_EQ(Main().PointNum, 2);

    // A listener that registers late is given the current count, 2, rather than 0.
    Listener late;
    red_.RegisterRedPoint("Main.Daily", &late);
    EXPECT_EQ(late.calls, (Calls{{"Daily", 2}}));
}

// Only leaves accept a count. Main's is the sum of its children, so both ways of writing it are
// refused with a warning.
TEST_F(RedPointTree, RefusalsAndKeysThatFindNothing) {
    Core::LogCapture log;
    Listener main;
    red_.RegisterRedPoint("Main", &main);
    red_.SetRedPointNum("Main", 5);
    red_.ModifyRedPointNum("Main", 5);
    EXPECT_EQ(Main().PointNum, 0);
    // The single call is the one made at registration; the refused writes notify nobody.
    EXPECT_EQ(main.calls.size(), 1u);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "只可以设置最下一层节点"));

    // Every segment must match: "Lotto" alone and an unknown leaf find nothing, silently.
    log.Clear();
    Listener stray;
    // The keys fail in different ways: an unknown leaf under a real parent, a leaf name without
    // its parent, and a real leaf name under an unknown parent.
    for (const char* key : {"Main.Other", "Lotto", "Other.Lotto"}) {
        red_.SetRedPointNum(key, 4);
        red_.RegisterRedPoint(key, &stray);
    }
    EXPECT_TRUE(stray.calls.empty());
    EXPECT_EQ(Main().ChildNodes.at("Lotto")->PointNum, 0);
    EXPECT_TRUE(log.Lines().empty());
}

// Registrations are not merged: the same listener added twice is called twice, and each removal
// takes away one of them.
TEST_F(RedPointTree, RemovalTakesTheFirstRegistration) {
    Listener twice;
    red_.RegisterRedPoint("Main.Spin", &twice);
    red_.RegisterRedPoint("Main.Spin", &twice);
    red_.SetRedPointNum("Main.Spin", 1);
    EXPECT_EQ(twice.calls.size(), 4u);  // two at registration, two for the set
    red_.RemoveRedPoint("Main.Spin", &twice);
    red_.SetRedPointNum("Main.Spin", 2);
    // One registration is left, so this set adds one call: 4 + 1 = 5.
    EXPECT_EQ(twice.calls.size(), 5u);
    red_.RemoveRedPoint("Main.Spin", &twice);
    red_.RemoveRedPoint("Main.Spin", &twice);  // not registered: nothing
    red_.SetRedPointNum("Main.Spin", 3);
    EXPECT_EQ(twice.calls.size(), 5u);
}

// The hand-test listener: its image follows the count, and one without an image only logs.
TEST_F(RedPointTree, TheTestListenerLogsEachCountAndShowsItsImageOnlyAboveZero) {
    // The loop and the scene manager have to exist before game objects are created.
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    Scene::GameObject& probe = Scene::GameObject::Create("Probe");
    // The image sits on a child, so hiding it leaves the object that carries the listener active.
    Scene::GameObject& badge = Scene::GameObject::Create("Badge", &probe.transform());
    auto* withImage = probe.AddComponent<Game::GameTestRedPoint>();
    withImage->m_Image = badge.AddComponent<::UI::Image>();
    auto* bare = Scene::GameObject::Create("Bare").AddComponent<Game::GameTestRedPoint>();
    Core::LogCapture log;

    red_.RegisterRedPoint("Main.Lotto", withImage);
    EXPECT_FALSE(badge.activeSelf()) << "count 0 at registration";
    red_.RegisterRedPoint("Main.Lotto", bare);
    red_.SetRedPointNum("Main.Lotto", 2);
    EXPECT_TRUE(badge.activeSelf());
    red_.SetRedPointNum("Main.Lotto", 0);
    EXPECT_FALSE(badge.activeSelf());

    std::vector<std::string> lines;
    for (const Core::LogLine& line : log.Lines()) {
        lines.push_back(line.text);
    }
    // Two listeners times three notifications (registration, set to 2, set to 0) give six lines,
    // the one without an image included.
    EXPECT_EQ(lines, (std::vector<std::string>{"GameTestRedPoint --> 0", "GameTestRedPoint --> 0",
                                               "GameTestRedPoint --> 2", "GameTestRedPoint --> 2",
                                               "GameTestRedPoint --> 0", "GameTestRedPoint --> 0"}));
}

// Neither a config nor a started tree exists here. Registration does not even make its usual
// immediate call.
TEST(RedPointService, BeforeTheStartKeysDoNothing) {
    Game::RedPointController red;
    Listener l;
    red.SetRedPointNum("Main.Lotto", 1);
    red.RegisterRedPoint("Main.Lotto", &l);
    EXPECT_TRUE(l.calls.empty());
}

}  // namespace
