#pragma once
// A shape attached to a body. Owned by its body (Body::CreateCollider); destroyed with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/Types.h"

class b2Fixture;

namespace Physics {

class World;

class Collider {
public:
    using ContactHandler = std::function<void(ContactPhase, const Contact&)>;

    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;
    ~Collider();

    Body& GetBody() const { return *body_; }
    ShapeType Shape() const { return def_.shape; }
    uint64_t Id() const { return id_; }

    /// Circle only; keeps contacts (no exit and enter for a resize). Ignored with a warning on other shapes.
    float Radius() const { return def_.radius; }
    void SetRadius(float radius);
    Core::Vector2 Offset() const { return def_.offset; }

    int Layer() const { return def_.layer; }
    /// Contacts with layers that no longer collide end (exit) after the next step.
    void SetLayer(int layer);

    /// Own material, or none to use the body's.
    const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return def_.material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
    /// What the collider uses now: its own, else its body's, else nothing (default values).
    const PhysicsMaterial* EffectiveMaterial() const;

    /// Called after the step that produced the contact, once per phase. Replaces any earlier handler.
    void SetContactHandler(ContactHandler handler) { handler_ = std::move(handler); }

    /// Sweeps this collider from where it is along `direction` (normalised here) for `distance` world
    /// units and writes the nearest hits, one per collider, nearest first, into `results`. Colliders of
    /// its own body are skipped. Returns the number written (at most results.size()).
    int Cast(Core::Vector2 direction, std::span<CastHit> results, float distance,
             const ContactFilter& filter = {}) const;

private:
    friend class Body;
    friend class World;
    Collider(Body& body, const ColliderDef& def, uint64_t id);

    bool Build();  // makes the Box2D fixtures from def_; false on bad geometry
    void DestroyFixtures();
    void ApplyMaterial();
    void SyncMaterial();  // re-applies when the effective material changed since the last step
    World& GetWorld() const;

    Body* body_;
    ColliderDef def_;
    uint64_t id_;
    std::vector<b2Fixture*> fixtures_;
    ContactHandler handler_;
    const PhysicsMaterial* appliedMaterial_ = nullptr;
    uint64_t appliedVersion_ = 0;
};

}  // namespace Physics
