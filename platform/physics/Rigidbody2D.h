#pragma once
// Scene component: a body that follows and drives its object's transform (x, y and rotation about z).
// Its colliders are the Collider2D components on its object and below it. Settings made before the
// body exists (before Awake) are kept and applied when it is made. Needs a live PhysicsScene.

#include <memory>

#include "platform/physics/Body.h"
#include "platform/scene/Component.h"

namespace Physics {

class PhysicsScene;

class Rigidbody2D : public Scene::Component {
public:
    ~Rigidbody2D() override;

    BodyType bodyType() const { return body_ ? body_->Type() : def_.type; }
    void SetBodyType(BodyType type);
    Core::Vector2 velocity() const { return body_ ? body_->Velocity() : def_.velocity; }
    void SetVelocity(Core::Vector2 v);
    float angularVelocity() const { return body_ ? body_->AngularVelocity() : def_.angularVelocity; }
    void SetAngularVelocity(float degreesPerSecond);
    float mass() const;
    void SetMass(float mass);  // also turns automatic mass off
    bool useAutoMass() const { return !def_.mass.has_value(); }
    void SetUseAutoMass(bool value);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    /// Continuous collision against moving bodies too (Box2D bullet).
    bool continuous() const { return def_.bullet; }
    void SetContinuous(bool value);
    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return def_.material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
    bool IsAwake() const { return body_ ? body_->IsAwake() : def_.awake; }
    void WakeUp();

    /// The physics body; nullptr before Awake or without a PhysicsScene.
    Body* body() const { return body_; }
    /// Made on first use (by Awake, or by a collider that needs it).
    Body* EnsureBody();

    /// Fields: "bodyType" ("Static", "Kinematic", "Dynamic"), "gravityScale".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;
    void PushTransform(float dt);
    void PullTransform();

    BodyDef def_;
    Body* body_ = nullptr;
    PhysicsScene* scene_ = nullptr;
    Core::Vector2 lastPosition_{};
    float lastRotation_ = 0.f;
    bool drivenLastStep_ = false;
};

}  // namespace Physics
