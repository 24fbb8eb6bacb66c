/*
 * Drives a tween component from its JSON fields to its events: the fields are read first, the
 * component then plays by itself in the first frame, and finishing and stopping reach separate
 * listeners. The JSON has to be applied before any frame runs, since Play builds its tween from
 * those fields.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TweenFixture.h"
#include "platform/scene/Fields.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/Tweens.h"

using Scene::GameObject;

namespace {

// A small derived component: one move from From to To, then the finish event.
class MoveOnce : public Tween::TweenComponent<Scene::Transform, Core::Vector3> {
public:
    int plays = 0;
    void Play() override {
        ++plays;
        Tween::LocalMove(*target(), to, duration).SetDelay(delay).SetEase(ease).OnComplete([this] {
            Finish();
        });
    }
};

}  // namespace

class TweenComponentTest : public TweenFixture {};

TEST_F(TweenComponentTest, FieldsPlayOnStartAndFinishEvent) {
    GameObject& root = GameObject::Create("Root");
    GameObject& panel = GameObject::Create("Panel", &root.transform());
    auto* c = root.AddComponent<MoveOnce>();
    Scene::InstanceContext context(root, root, nullptr);
    c->Deserialize(nlohmann::json::parse(R"({"duration": 0.2, "delay": 0.1, "ease": "Linear",
        "to": [4, 0, 0], "pingPong": true, "pongDelay": 0.5, "target": "Panel"})"),
                   context);
    EXPECT_EQ(c->target(), &panel.transform());
    EXPECT_TRUE(c->pingPong);
    EXPECT_EQ(c->pongDelay, 0.5f);
    int finished = 0, stopped = 0;
    c->AddOnFinish([&] { ++finished; });
    c->AddOnStop([&] { ++stopped; });

    RunTo(10);  // Start plays it, in the first frame (10 ms)
    EXPECT_EQ(c->plays, 1);
    // Play begins at 10 ms, so halfway is 10 + 100 + 100 = 210 ms, where x is half of 4.
    RunTo(210);  // 0.1 s of delay, then half of 0.2 s
    EXPECT_NEAR(panel.transform().localPosition().x, 2, 1e-4f);
    // Only 290 ms of the 300 ms have played here; the end falls at 310 ms.
    RunTo(300);
    EXPECT_EQ(finished, 0);
    RunTo(310);
    EXPECT_EQ(finished, 1);
    c->Stop();
    EXPECT_EQ(stopped, 1);

    // An unknown ease name and a curve key with one number are both refused.
    EXPECT_THROW(c->Deserialize(nlohmann::json::parse(R"({"ease": "Wobbly"})"), context),
                 Scene::TemplateError);
    EXPECT_THROW(c->Deserialize(nlohmann::json::parse(R"({"curve": [[0]]})"), context), Scene::TemplateError);
}
