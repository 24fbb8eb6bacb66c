/*
 * Wraps one Box2D body and translates between the caller's units and degrees and Box2D's metres
 * and radians. Colliders are built, registered with the world and then owned here, while their
 * fixtures hang on the Box2D body. Changes to colliders, type or mass end in ApplyMass, which lets
 * Box2D compute the mass and then puts a fixed one over it. Creating or destroying colliders,
 * changing the type and teleporting are ignored while the world is stepping.
 */
#include "platform/physics/Body.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/physics/World.h"

namespace Physics {

namespace {

// Multiplying turns degrees into radians, dividing turns them back: 90 degrees is about 1.571.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Body::Body(World& world, const BodyDef& def) : world_(&world), mass_(def.mass), material_(def.material) {
    b2BodyDef bd;
    bd.type = ToBox2D(def.type);
    bd.position.Set(world.ToMeters(def.position.x), world.ToMeters(def.position.y));
    bd.angle = def.rotation * kDegToRad;
    bd.linearVelocity.Set(world.ToMeters(def.velocity.x), world.ToMeters(def.velocity.y));
    bd.angularVelocity = def.angularVelocity * kDegToRad;
    bd.gravityScale = def.gravityScale;
    bd.bullet = def.bullet;
    bd.awake = def.awake;
    bd.fixedRotation = def.fixedRotation;
    body_ = world.world_->CreateBody(&bd);
}

Body::~Body() {
    // Colliders unregister first so no callback can name them; Box2D frees the fixtures with the body.
    for (auto& collider : colliders_) {
        world_->Unregister(collider.get());
        // Emptied so that ~Collider finds nothing to destroy; the fixtures go together with the
        // body below.
        collider->fixtures_.clear();
    }
    colliders_.clear();
    if (body_ != nullptr) {
        world_->world_->DestroyBody(body_);
    }
}

Collider* Body::CreateCollider(const ColliderDef& def) {
    if (world_->IsLocked()) {
        return nullptr;
    }
    std::unique_ptr<Collider> collider(new Collider(*this, def, world_->NextColliderId()));
    // Build() creates fixtures only after its checks have passed, so a refused collider can be
    // dropped here without having been registered.
    if (!collider->Build()) {
        return nullptr;
    }
    world_->Register(collider.get());
    colliders_.push_back(std::move(collider));
    ApplyMass();
    // The pointer stays valid as colliders_ grows, since the vector moves the unique_ptr and not
    // the collider.
    return colliders_.back().get();
}

void Body::DestroyCollider(Collider* collider) {
    if (collider == nullptr || world_->IsLocked()) {
        return;
    }
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [collider](const auto& owned) { return owned.get() == collider; });
    if (it == colliders_.end()) {
        Core::Log::Warning("Physics: DestroyCollider with a collider of another body");
        return;
    }
    // Comes before the erase, whose ~Collider destroys the fixtures and thereby ends their
    // contacts.
    world_->Unregister(collider);
    colliders_.erase(it);
    // Destroying a fixture makes Box2D recompute the mass from density, so a fixed mass has to be
    // put back.
    ApplyMass();
}

BodyType Body::Type() const {
    switch (body_->GetType()) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            break;
    }
    return BodyType::Dynamic;
}

void Body::SetType(BodyType type) {
    if (world_->IsLocked() || Type() == type) {
        return;
    }
    body_->SetType(ToBox2D(type));
    // Box2D recomputes the mass from density on every type change; a fixed mass must survive it.
    ApplyMass();
}

Core::Vector2 Body::Position() const {
    const b2Vec2& p = body_->GetPosition();
    return {world_->ToUnits(p.x), world_->ToUnits(p.y)};
}

float Body::Rotation() const {
    return body_->GetAngle() / kDegToRad;
}

void Body::SetTransform(Core::Vector2 position, float rotationDegrees) {
    if (world_->IsLocked()) {
        return;
    }
    body_->SetTransform(b2Vec2(world_->ToMeters(position.x), world_->ToMeters(position.y)),
                        rotationDegrees * kDegToRad);
    // A sleeping body's contacts are not updated: without waking, the old ones would outlive the move.
    if (body_->GetType() != b2_staticBody) {
        body_->SetAwake(true);
    }
}

Core::Vector2 Body::Velocity() const {
    const b2Vec2& v = body_->GetLinearVelocity();
    return {world_->ToUnits(v.x), world_->ToUnits(v.y)};
}

void Body::SetVelocity(Core::Vector2 velocity) {
    body_->SetLinearVelocity(b2Vec2(world_->ToMeters(velocity.x), world_->ToMeters(velocity.y)));
}

float Body::AngularVelocity() const {
    return body_->GetAngularVelocity() / kDegToRad;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Body::Mass() const {
    return body_->GetMass();
}

void Body::SetMass(float mass) {
    // A negative mass is stored as 0, which ApplyMass then treats as 1.
    mass_ = std::max(mass, 0.f);
    ApplyMass();
}

void Body::UseAutoMass() {
    mass_.reset();
    ApplyMass();
}

void Body::ApplyMass() {
    // During a step the body keeps its current mass; mass_ holds the wanted value until the next
    // call outside a step.
    if (world_->IsLocked()) {
        return;
    }
    // Computes mass, centre and inertia afresh from the fixtures, so the scaling below never
    // starts from an earlier fixed mass. For automatic mass, or a body that is not dynamic, this
    // is already the final result.
    body_->ResetMassData();
    if (!mass_ || body_->GetType() != b2_dynamicBody) {
        return;
    }
    b2MassData data;
    body_->GetMassData(&data);
    // Keep the shape's inertia distribution, scaled to the fixed mass.
    const float autoMass = data.mass;
    const float target = *mass_ > 0.f ? *mass_ : 1.f;  // Box2D turns a dynamic mass of 0 into 1 anyway
    // With an automatic mass of 4, inertia 2 and a fixed mass of 10, the inertia becomes 2 * (10 /
    // 4) = 5. Colliders without mass leave nothing to scale, so the inertia is 0.
    data.I = autoMass > 0.f ? data.I * (target / autoMass) : 0.f;
    data.mass = target;
    body_->SetMassData(&data);
}

float Body::GravityScale() const {
    return body_->GetGravityScale();
}
void Body::SetGravityScale(float scale) {
    body_->SetGravityScale(scale);
}
bool Body::IsBullet() const {
    return body_->IsBullet();
}
void Body::SetBullet(bool bullet) {
    body_->SetBullet(bullet);
}
bool Body::IsAwake() const {
    return body_->IsAwake();
}
void Body::SetAwake(bool awake) {
    body_->SetAwake(awake);
}

}  // namespace Physics
