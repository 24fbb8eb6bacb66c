/*
 * Ties scene components to one World and drives both through a fixed step. bodies_ and colliders_
 * are non-owning lists of components that Step walks, and the destructor uses them to cut every
 * pointer into the world. g_current is how Rigidbody2D::EnsureBody finds its scene, so the scene
 * has to exist before a body can be made.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Physics {

namespace {
PhysicsScene* g_current = nullptr;
}

PhysicsScene::PhysicsScene(Loop::MainLoop& loop, WorldSettings settings) : world_(settings) {
    g_current = this;
    fixed_ = loop.AddFixedUpdate([this, &loop] { Step(loop.FixedDeltaTime()); });
}

PhysicsScene::~PhysicsScene() {
    // Components that outlive the scene must not reach into the freed world.
    for (Collider2D* c : colliders_) {
        c->collider_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
    }
    for (Rigidbody2D* b : bodies_) {
        b->body_ = nullptr;
        b->scene_ = nullptr;
    }
    // A scene constructed later has taken over g_current, and must stay current when this one
    // goes.
    if (g_current == this) {
        g_current = nullptr;
    }
}

PhysicsScene* PhysicsScene::Current() {
    return g_current;
}

Collider2D* PhysicsScene::Find(const Collider* collider) const {
    for (Collider2D* c : colliders_) {
        if (c->collider_ == collider) {
            return c;
        }
    }
    return nullptr;
}

void PhysicsScene::Step(float dt) {
    for (Rigidbody2D* b : bodies_) {
        b->PushTransform(dt);
    }
    for (Collider2D* c : colliders_) {
        c->SyncLayer();
    }
    world_.Simulate(dt);
    for (Rigidbody2D* b : bodies_) {
        b->PullTransform();
    }
    // Comes after the loops over bodies_, so a callback may add or remove components without
    // upsetting an iteration, and reads transforms that already hold this step's poses.
    world_.DeliverContacts();
}

}  // namespace Physics
