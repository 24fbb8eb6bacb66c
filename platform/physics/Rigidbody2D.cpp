/*
 * Keeps a scene object's transform and a physics body in agreement, in both directions. Setters
 * store into def_ and also forward to the body if there is one, so early settings take effect when
 * EnsureBody hands def_ to the world. PhysicsScene then calls PushTransform before each simulation
 * and PullTransform after it. The pose recorded by PullTransform lets the next PushTransform tell
 * a move by game code from one by the simulation. The World owns the body; body_ is only a pointer
 * to it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"

namespace Physics {

namespace {

Core::Vector2 XY(const Core::Vector3& v) {
    return {v.x, v.y};
}

// Shortest signed turn between two angles, from -180 to 180 degrees. From 350 to 10 the remainder
// is -340, and adding 360 gives 20 instead of nearly a full turn backwards.
float AngleDelta(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    } else if (d < -180.f) {
        d += 360.f;
    }
    return d;
}

}  // namespace

// Covers a component that goes away without an earlier OnDestroy; if that has run, body_ is null
// and this call returns at once.
Rigidbody2D::~Rigidbody2D() {
    OnDestroy();
}

Body* Rigidbody2D::EnsureBody() {
    if (body_ != nullptr) {
        return body_;
    }
    scene_ = PhysicsScene::Current();
    if (scene_ == nullptr) {
        Core::Log::Error("Physics: a Rigidbody2D needs a live PhysicsScene");
        return nullptr;
    }
    def_.position = XY(transform().position());
    def_.rotation = transform().eulerAngles().z;
    body_ = scene_->world_.CreateBody(def_);
    // CreateBody refuses while the world is stepping. The component is then not listed, because
    // PushTransform and PullTransform use body_ unchecked; a later EnsureBody tries again.
    if (body_ == nullptr) {
        return nullptr;
    }
    // Seeded with the starting pose so that the first PushTransform does not take it for a move.
    lastPosition_ = def_.position;
    lastRotation_ = def_.rotation;
    scene_->bodies_.push_back(this);
    return body_;
}

// Writes def_ only, unlike the setters, so it has to run before the body is made for the values to
// reach it.
void Rigidbody2D::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {"bodyType", "gravityScale"}, "Rigidbody2D");
    const std::string type = Scene::Fields::ReadString(fields, "bodyType", "Dynamic");
    if (type == "Static") {
        def_.type = BodyType::Static;
    } else if (type == "Kinematic") {
        def_.type = BodyType::Kinematic;
    } else if (type == "Dynamic") {
        def_.type = BodyType::Dynamic;
    } else {
        throw Scene::TemplateError("Rigidbody2D: unknown bodyType '" + type + "'");
    }
    def_.gravityScale = Scene::Fields::ReadFloat(fields, "gravityScale", def_.gravityScale);
}

void Rigidbody2D::Awake() {
    EnsureBody();
}

void Rigidbody2D::OnDestroy() {
    // The PhysicsScene destructor nulls both pointers, since its world frees the body; nothing is
    // left to release then.
    if (body_ == nullptr || scene_ == nullptr) {
        return;
    }
    for (Collider2D* c : scene_->colliders_) {
        if (c->rigidbody_ == this) {
            c->collider_ = nullptr;  // freed with the body
            c->rigidbody_ = nullptr;
        }
    }
    auto& list = scene_->bodies_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    scene_->world_.DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::SetBodyType(BodyType type) {
    def_.type = type;
    if (body_) {
        body_->SetType(type);
    }
}

void Rigidbody2D::SetVelocity(Core::Vector2 v) {
    def_.velocity = v;
    if (body_) {
        body_->SetVelocity(v);
    }
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    def_.angularVelocity = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond);
    }
}

float Rigidbody2D::mass() const {
    if (body_) {
        return body_->Mass();
    }
    // Automatic mass is unknown until there is a body, and reads as 0.
    return def_.mass.value_or(0.f);
}

void Rigidbody2D::SetMass(float mass) {
    def_.mass = mass;
    if (body_) {
        body_->SetMass(mass);
    }
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    if (value) {
        def_.mass.reset();
        if (body_) {
            body_->UseAutoMass();
        }
    } else if (!def_.mass) {
        // Freezes the mass the body has now, or 1 if there is no body or its mass is 0. SetMass
        // fills def_.mass, which is what turns automatic mass off.
        SetMass(body_ && body_->Mass() > 0.f ? body_->Mass() : 1.f);
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) {
        body_->SetGravityScale(scale);
    }
}

void Rigidbody2D::SetContinuous(bool value) {
    def_.bullet = value;
    if (body_) {
        body_->SetBullet(value);
    }
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    def_.material = material;
    if (body_) {
        body_->SetSharedMaterial(std::move(material));
    }
}

void Rigidbody2D::WakeUp() {
    def_.awake = true;
    if (body_) {
        body_->SetAwake(true);
    }
}

void Rigidbody2D::PushTransform(float dt) {
    const Core::Vector2 p = XY(transform().position());
    const float r = transform().eulerAngles().z;
    // Rotation is compared through AngleDelta so that 0 and 360 count as the same angle.
    const bool moved = std::abs(p.x - lastPosition_.x) > 1e-4f || std::abs(p.y - lastPosition_.y) > 1e-4f ||
                       std::abs(AngleDelta(lastRotation_, r)) > 1e-4f;
    if (body_->Type() == BodyType::Kinematic) {
        // A kinematic body moved by its transform (a tween) gets the velocity that takes it there in
        // this step, so it pushes the bodies in its way instead of jumping into them.
        if (moved) {
            // A transform moved 2 units ahead of its body with a dt of 0.02 gives 100 units per
            // second.
            const Core::Vector2 now = body_->Position();
            body_->SetVelocity({(p.x - now.x) / dt, (p.y - now.y) / dt});
            body_->SetAngularVelocity(AngleDelta(body_->Rotation(), r) / dt);
            drivenLastStep_ = true;
        } else if (drivenLastStep_) {
            // The transform has stopped, so the velocity set for the last move is cleared or the
            // body would coast on. Without a driven step before it, a velocity from SetVelocity is
            // left alone.
            body_->SetVelocity({0.f, 0.f});
            body_->SetAngularVelocity(0.f);
            drivenLastStep_ = false;
        }
        return;
    }
    if (moved) {
        body_->SetTransform(p, r);
    }
}

void Rigidbody2D::PullTransform() {
    if (body_->Type() != BodyType::Static) {
        const Core::Vector2 p = body_->Position();
        const Core::Vector3 old = transform().position();
        transform().SetPosition({p.x, p.y, old.z});
        Core::Vector3 euler = transform().eulerAngles();
        euler.z = body_->Rotation();
        transform().SetEulerAngles(euler);
    }
    // Read back from the transform, not the body, so a value altered slightly by the angle
    // conversion does not look like a move next step. Static bodies record it too, or one move
    // would be pushed again every step.
    lastPosition_ = XY(transform().position());
    lastRotation_ = transform().eulerAngles().z;
}

}  // namespace Physics
