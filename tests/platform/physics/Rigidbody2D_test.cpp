/*
 * Checks the link between scene objects and the physics world. Running the main loop moves the
 * ball's transform and reports contacts to components as enter and exit calls, while changes to a
 * transform or an object's layer travel the other way, into the physics side. A moved transform
 * reaches the body at the next fixed step, so the loop has to run before its effect shows.
 */
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/loop/MainLoop.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace {

using namespace Physics;

class Watcher : public Scene::Component, public ICollisionHandler2D {
public:
    std::vector<std::string> log;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The collider is the other object's, so a Watcher on the ball logs "ground".
        log.push_back("enter " + c.collider->gameObject().name());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        log.push_back("exit " + c.collider->gameObject().name());
    }
};

struct Rig {
    // Must be declared first, as scene and physics are constructed with it.
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    PhysicsScene physics{loop};
    Scene::GameObject* ball = nullptr;
    Scene::GameObject* ground = nullptr;

    Rig() {
        ground = &Scene::GameObject::Create("ground");
        ground->transform().SetPosition({0.f, -10.f, 0.f});
        ground->AddComponent<BoxCollider2D>()->SetSize({1000.f, 20.f});
        ball = &Scene::GameObject::Create("ball");
        ball->transform().SetPosition({0.f, 200.f, 5.f});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(30.f);
    }
};

TEST(Rigidbody2D, DrivesItsTransformAndTellsComponentsOfContacts) {
    Rig rig;
    auto* watcher = rig.ball->AddComponent<Watcher>();
    rig.loop.Advance(1500);
    // The ground's top is at -10 + 20 / 2 = 0, so a ball of radius 30 rests at y = 30. The 2D
    // simulation leaves z alone.
    EXPECT_NEAR(rig.ball->transform().position().y, 30.f, 2.f);
    EXPECT_FLOAT_EQ(rig.ball->transform().position().z, 5.f);
    ASSERT_EQ(watcher->log, std::vector<std::string>{"enter ground"});

    // Moving the transform teleports the body; the contact ends after the next step.
    rig.ball->transform().SetPosition({0.f, 500.f, 5.f});
    // Starts the ball from rest, so that it has hardly fallen after 40 ms and is still above 450.
    rig.ball->GetComponent<Rigidbody2D>()->SetVelocity({0.f, 0.f});
    rig.loop.Advance(40);
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"enter ground", "exit ground"}));
    EXPECT_GT(rig.ball->transform().position().y, 450.f);
}

TEST(Rigidbody2D, ObjectLayerReachesCollisionsAndCasts) {
    Rig rig;
    Scene::LayerMask::Define(20, "UIRewardBall");
    rig.physics.GetWorld().GetLayers().SetCollision(0, 20, false);
    rig.ground->SetLayer(20);
    rig.loop.Advance(1000);
    EXPECT_LT(rig.ball->transform().position().y, -100.f) << "the ball falls through a layer it ignores";

    auto* body = rig.ball->GetComponent<Rigidbody2D>();
    rig.ball->transform().SetPosition({0.f, 30.3f, 0.f});
    // Gravity doesn't pull a static body down during the frames below, so the gap to the ground
    // stays at 30.3 - 30 = 0.3, within the cast distance of 0.5.
    body->SetBodyType(BodyType::Static);
    std::array<CastHit, 5> hits{};
    auto* circle = rig.ball->GetComponent<CircleCollider2D>();
    EXPECT_EQ(circle->Cast({0.f, -1.f}, hits, 0.5f), 0) << "default layers ignore each other";
    rig.loop.RunFrames(2);  // the next fixed step pushes the moved transform into the body
    ASSERT_EQ(circle->Cast({0.f, -1.f}, hits, 0.5f, ContactFilter::Mask(Layers::GetMask({"UIRewardBall"}))),
              1);
    EXPECT_EQ(hits[0].collider, rig.ground->GetComponent<BoxCollider2D>()->collider());
}

}  // namespace
