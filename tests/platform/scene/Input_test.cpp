#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "SceneFixture.h"
#include "platform/scene/Input.h"

using ::testing::ElementsAre;

namespace {
// Polls the pointer once a frame the way the game's touch polling does.
class TouchProbe : public Scene::Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Scene::Input::GetMouseButtonDown(0)) {
            s += "down ";
        }
        if (Scene::Input::GetMouseButton(0)) {
            s += "held ";
        }
        if (Scene::Input::GetMouseButtonUp(0)) {
            s += "up ";
        }
        const Core::Vector3 p = Scene::Input::mousePosition();
        s += std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + " n" +
             std::to_string(Scene::Input::touchCount());
        seen.push_back(s);
    }
};
}  // namespace

class Pointer : public SceneFixture {
protected:
    void SetUp() override {
        probe = Scene::GameObject::Create("Probe").AddComponent<TouchProbe>();
        loop.RunFrame();  // the probe starts polling from the next frame on
        probe->seen.clear();
    }
    TouchProbe* probe = nullptr;
};

TEST_F(Pointer, PressHeldForThreeFramesThenReleased) {
    Scene::Input::InjectPointerDown({10, 20});
    loop.RunFrame();
    Scene::Input::InjectPointerMove({15, 25});
    loop.RunFrame();
    loop.RunFrame();
    Scene::Input::InjectPointerUp({15, 25});
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_THAT(probe->seen, ElementsAre("down held 10,20 n1", "held 15,25 n1", "held 15,25 n1",
                                         "up 15,25 n0", "15,25 n0"));
}

TEST_F(Pointer, TapInjectedAtOnceSpansTwoFrames) {
    Scene::Input::InjectPointerDown({1, 1});
    Scene::Input::InjectPointerUp({2, 2});
    Scene::Input::InjectPointerDown({3, 3});
    Scene::Input::InjectPointerUp({4, 4});
    loop.RunFrames(5);
    EXPECT_THAT(probe->seen,
                ElementsAre("down held 1,1 n1", "up 2,2 n0", "down held 3,3 n1", "up 4,4 n0", "4,4 n0"));
}

TEST_F(Pointer, RepeatedDownIsNotASecondPress) {
    Scene::Input::InjectPointerDown({1, 1});
    Scene::Input::InjectPointerDown({5, 5});
    loop.RunFrames(2);
    EXPECT_THAT(probe->seen, ElementsAre("down held 5,5 n1", "held 5,5 n1"));
    EXPECT_FALSE(Scene::Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Scene::Input::GetMouseButton(1));
}

TEST_F(Pointer, MultiTouchIsASwitch) {
    EXPECT_TRUE(Scene::Input::multiTouchEnabled());
    Scene::Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Scene::Input::multiTouchEnabled());
}

// The input step re-posts itself every frame for its manager. When a manager goes and another takes the
// same loop (often at the same address), the old step must find nothing: run twice in a frame, the
// second pass would clear the press the first one reported.
TEST(PointerAfterManagerReplaced, PressReachesTheNewManagerOnce) {
    Loop::MainLoop loop;
    auto first = std::make_unique<Scene::SceneManager>(loop);
    loop.RunFrame();
    first.reset();
    Scene::SceneManager second{loop};
    auto* probe = Scene::GameObject::Create("Probe").AddComponent<TouchProbe>();
    loop.RunFrame();
    probe->seen.clear();

    Scene::Input::InjectPointerDown({7, 8});
    loop.RunFrame();
    Scene::Input::InjectPointerUp({7, 8});
    loop.RunFrame();
    EXPECT_THAT(probe->seen, ElementsAre("down held 7,8 n1", "up 7,8 n0"));
}
