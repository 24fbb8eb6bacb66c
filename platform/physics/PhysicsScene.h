#pragma once
// Physics for scene objects: one world for the scene, stepped on the loop's fixed update. Each step:
// transforms that game code moved are pushed into their bodies (kinematic bodies are moved by a
// velocity so they push what they meet), Box2D steps, bodies write their poses back into their
// transforms, then contact callbacks run on the components of the objects involved.
// One per process or test, like the SceneManager; constructing it makes it Current().

#include "platform/loop/MainLoop.h"
#include "platform/physics/World.h"

namespace Physics {

class Rigidbody2D;
class Collider2D;

class PhysicsScene {
public:
    explicit PhysicsScene(Loop::MainLoop& loop, WorldSettings settings = {});
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    static PhysicsScene* Current();
    World& GetWorld() { return world_; }
    /// One fixed step (the loop calls it; tests may too).
    void Step(float dt);

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    Collider2D* Find(const Collider* collider) const;

    World world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    Core::Subscription fixed_;
};

}  // namespace Physics
