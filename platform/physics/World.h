#pragma once
// The physics world: owns bodies, steps Box2D on the loop's fixed update and delivers contact callbacks
// after each step, when the world is unlocked and bodies may be changed, created or destroyed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/loop/MainLoop.h"
#include "platform/physics/Body.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Types.h"

class b2World;
class b2Contact;

namespace Physics {

struct WorldSettings {
    /// World units per Box2D metre. Box2D is tuned for moving bodies of 0.1 to 10 m, so pick a scale that
    /// maps the scene's body sizes into that range (a 60-unit ball at 100 is 0.6 m).
    float unitsPerMeter = 100.f;
    /// World units per second squared.
    Core::Vector2 gravity{0.f, -981.f};
    int velocityIterations = 8;
    int positionIterations = 3;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    const WorldSettings& Settings() const { return settings_; }
    Layers& GetLayers() { return layers_; }
    const Layers& GetLayers() const { return layers_; }
    void SetGravity(Core::Vector2 gravity);

    /// The body is owned by the world. Returns nullptr while the world is stepping.
    /// No reference to the definition is retained.
    Body* CreateBody(const BodyDef& def);
    /// Destroys its colliders too; pending callbacks that name them are dropped. Ignored while stepping.
    void DestroyBody(Body* body);
    const std::vector<std::unique_ptr<Body>>& Bodies() const { return bodies_; }

    /// Simulate + DeliverContacts.
    void Step(float dt);
    /// Advances Box2D by dt seconds; contacts are queued, not delivered. Nothing happens while every body
    /// is static (or there is none).
    void Simulate(float dt);
    /// Runs the queued enter/exit callbacks in the order Box2D reported them, then stay for every
    /// contact that was already touching before the step.
    void DeliverContacts();
    /// True inside Box2D's step. Callbacks never see it true.
    bool IsLocked() const;

    /// Steps on every fixed update of the loop (Loop::MainLoop::FixedDeltaTime) until the subscription goes.
    [[nodiscard]] Core::Subscription AttachTo(Loop::MainLoop& loop);

    float ToMeters(float units) const { return units / settings_.unitsPerMeter; }
    float ToUnits(float meters) const { return meters * settings_.unitsPerMeter; }

private:
    friend class Body;
    friend class Collider;
    class Listener;
    struct PendingContact {
        ContactPhase phase;
        uint64_t a, b;  // collider ids: resolved at delivery so destroyed colliders drop out
        Contact sideA;  // as seen by a; b's side is mirrored
    };

    uint64_t NextColliderId() { return ++lastColliderId_; }
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    Collider* Find(uint64_t id) const;
    void Queue(ContactPhase phase, b2Contact* contact);
    static void Dispatch(ContactPhase phase, const Contact& side);

    WorldSettings settings_;
    Layers layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::unordered_map<uint64_t, Collider*> colliders_;
    std::vector<PendingContact> pending_;
    std::vector<b2Contact*> begunThisStep_;
    uint64_t lastColliderId_ = 0;
};

}  // namespace Physics
