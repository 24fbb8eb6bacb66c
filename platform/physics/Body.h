#pragma once
// A rigid body. Owned by its world (World::CreateBody); owns its colliders.

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Types.h"

class b2Body;

namespace Physics {

class World;

class Body {
public:
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    World& GetWorld() const { return *world_; }

    /// The collider is owned by this body. Returns nullptr for bad geometry (logged) or while the world
    /// is stepping. No reference to the definition is retained.
    Collider* CreateCollider(const ColliderDef& def);
    /// Its contacts end without callbacks. Ignored while the world is stepping.
    void DestroyCollider(Collider* collider);
    const std::vector<std::unique_ptr<Collider>>& Colliders() const { return colliders_; }

    BodyType Type() const;
    /// Between steps. Contacts the change ends are reported (exit) after the next step.
    void SetType(BodyType type);

    Core::Vector2 Position() const;
    float Rotation() const;  // degrees
    /// Teleports and wakes the body; no velocity results.
    void SetTransform(Core::Vector2 position, float rotationDegrees);
    void SetPosition(Core::Vector2 position) { SetTransform(position, Rotation()); }

    Core::Vector2 Velocity() const;
    void SetVelocity(Core::Vector2 velocity);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    /// Mass of a dynamic body; 0 for static and kinematic ones.
    float Mass() const;
    /// Fixes the mass (automatic mass off); kept across type changes and applied while dynamic.
    void SetMass(float mass);
    /// Back to a mass from the colliders' density and area.
    void UseAutoMass();
    bool AutoMass() const { return !mass_.has_value(); }

    float GravityScale() const;
    void SetGravityScale(float scale);
    bool IsBullet() const;
    void SetBullet(bool bullet);
    bool IsAwake() const;
    void SetAwake(bool awake);

    const std::shared_ptr<PhysicsMaterial>& SharedMaterial() const { return material_; }
    /// Used by colliders without their own material.
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) { material_ = std::move(material); }

private:
    friend class World;
    friend class Collider;
    Body(World& world, const BodyDef& def);
    void ApplyMass();

    World* world_;
    b2Body* body_ = nullptr;
    std::optional<float> mass_;
    std::shared_ptr<PhysicsMaterial> material_;
    std::vector<std::unique_ptr<Collider>> colliders_;
};

}  // namespace Physics
