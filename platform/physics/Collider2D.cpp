/*
 * Gives scene objects a shape in the physics world and passes its contacts back to their
 * components. Awake picks the body, either a Rigidbody2D's or a static one made here, registers
 * the component with the current PhysicsScene and calls Rebuild, which creates the collider from
 * the subclass's MakeDef. Later changes either rebuild that collider or adjust it in place, and
 * its contacts come back through Deliver. Deserialize only stores values, so they take effect at
 * the next Rebuild. OnDestroy undoes Awake and needs the scene to be current still.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Physics {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
}

// The subclass part is already gone here, so this call runs Collider2D's own OnDestroy and no
// override. After an earlier OnDestroy it finds the component unregistered and does nothing.
Collider2D::~Collider2D() {
    OnDestroy();
}

void Collider2D::Awake() {
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene == nullptr) {
        Core::Log::Error("Physics: a Collider2D needs a live PhysicsScene");
        return;
    }
    rigidbody_ = gameObject().GetComponentInParent<Rigidbody2D>(true);
    if (rigidbody_ == nullptr || rigidbody_->EnsureBody() == nullptr) {
        // Cleared also when a Rigidbody2D exists but yields no body, so that Rebuild, ToBody and
        // MakeDef all take this object as the body's frame.
        rigidbody_ = nullptr;
        BodyDef def;
        def.type = BodyType::Static;
        // The static body takes over the object's position and z rotation but not its scale, which
        // is why MakeDef has to work the scale into the shape.
        def.position = {transform().position().x, transform().position().y};
        def.rotation = transform().eulerAngles().z;
        ownBody_ = scene->world_.CreateBody(def);
    }
    // Being in this list is what tells OnDestroy there is something to undo. It happens before
    // Rebuild, so a component whose shape is refused is still registered and its own body still
    // gets freed.
    scene->colliders_.push_back(this);
    Rebuild();
}

void Collider2D::OnDestroy() {
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene == nullptr) {
        return;
    }
    auto& list = scene->colliders_;
    // Not registered means Awake never completed its setup or the cleanup has already run.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        return;
    }
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The collider goes before the body: a body destroys its colliders with it, so the reverse
    // order would leave collider_ dangling when GetBody is called on it.
    if (collider_ != nullptr) {
        collider_->GetBody().DestroyCollider(collider_);
        collider_ = nullptr;
    }
    if (ownBody_ != nullptr) {
        scene->world_.DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
}

// Replaces the whole physics collider, so a pointer obtained earlier from collider() is invalid
// afterwards. If the new shape is refused, the old one is already gone and collider_ stays null
// until a later Rebuild succeeds.
void Collider2D::Rebuild() {
    Body* body = rigidbody_ ? rigidbody_->body() : ownBody_;
    if (body == nullptr) {
        return;  // not awoken yet: Awake builds it
    }
    if (collider_ != nullptr) {
        body->DestroyCollider(collider_);
        collider_ = nullptr;
    }
    ColliderDef def = MakeDef();
    def.layer = gameObject().layer();
    def.material = material_;
    collider_ = body->CreateCollider(def);
    if (collider_ != nullptr) {
        // A new collider starts without a handler, so each rebuild sets it again. Capturing this
        // is sound as long as OnDestroy destroys the collider before the component goes away.
        collider_->SetContactHandler(
            [this](ContactPhase phase, const Contact& contact) { Deliver(phase, contact); });
    }
}

void Collider2D::SyncLayer() {
    // Compares first, so an unchanged layer costs no call into the physics collider.
    if (collider_ != nullptr && collider_->Layer() != gameObject().layer()) {
        collider_->SetLayer(gameObject().layer());
    }
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    // Copied rather than moved, because the parameter is still needed below. The kept copy is what
    // Rebuild gives to the next collider, and what Awake uses if this is set earlier.
    material_ = material;
    if (collider_ != nullptr) {
        collider_->SetSharedMaterial(std::move(material));
    }
}

int Collider2D::Cast(Core::Vector2 direction, std::span<CastHit> results, float distance,
                     const ContactFilter& filter) const {
    if (collider_ == nullptr) {
        return 0;
    }
    // The object's layer may have changed since the last step (a released ball).
    if (collider_->Layer() != gameObject().layer()) {
        collider_->SetLayer(gameObject().layer());
    }
    return collider_->Cast(direction, results, distance, filter);
}

// Absolute values keep sizes positive on a mirrored object: a scale of (-2, 1) gives (2, 1).
Core::Vector2 Collider2D::Scale() const {
    const Core::Vector3 s = transform().lossyScale();
    return {std::abs(s.x), std::abs(s.y)};
}

// Goes through world space, then undoes the body's position and z rotation but not its scale, so
// results are in world units. With the body at (1, 0) turned 90 degrees, world point (1, 2) gives
// dx = 0, dy = 2, a = -90 degrees and the result (2, 0).
Core::Vector2 Collider2D::ToBody(Core::Vector2 local) const {
    const Core::Vector3 world = transform().TransformPoint({local.x, local.y, 0.f});
    const Scene::Transform& bodyTransform = rigidbody_ ? rigidbody_->transform() : transform();
    const Core::Vector3 origin = bodyTransform.position();
    const float a = -bodyTransform.eulerAngles().z * kDegToRad;
    const float dx = world.x - origin.x;
    const float dy = world.y - origin.y;
    return {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
}

void Collider2D::Deliver(ContactPhase phase, const Contact& contact) {
    PhysicsScene* scene = PhysicsScene::Current();
    if (scene == nullptr) {
        return;
    }
    Collision2D collision;
    // The lookup may give null, so handlers must be ready for a null collider, and rigidbody is
    // then null too.
    collision.collider = scene->Find(contact.otherCollider);
    collision.otherCollider = this;
    collision.rigidbody = collision.collider ? collision.collider->attachedRigidbody() : nullptr;
    collision.otherRigidbody = rigidbody_;
    collision.point = contact.point;
    collision.normal = contact.normal;
    collision.relativeVelocity = contact.relativeVelocity;

    std::vector<Scene::GameObject*> receivers{&gameObject()};
    // The body's object is added only when it differs, otherwise its handlers would get each
    // contact twice.
    if (rigidbody_ != nullptr && &rigidbody_->gameObject() != &gameObject()) {
        receivers.push_back(&rigidbody_->gameObject());
    }
    for (Scene::GameObject* object : receivers) {
        for (ICollisionHandler2D* handler : object->GetComponents<ICollisionHandler2D>()) {
            auto* component = dynamic_cast<Scene::Component*>(handler);
            // Inactive or disabled components are skipped in every phase, so one disabled during a
            // contact misses the exit. A handler that is not a Component is always called.
            if (component != nullptr && !component->isActiveAndEnabled()) {
                continue;
            }
            switch (phase) {
                case ContactPhase::Enter:
                    handler->OnCollisionEnter2D(collision);
                    break;
                case ContactPhase::Stay:
                    handler->OnCollisionStay2D(collision);
                    break;
                case ContactPhase::Exit:
                    handler->OnCollisionExit2D(collision);
                    break;
            }
        }
    }
}

ColliderDef CircleCollider2D::MakeDef() const {
    const Core::Vector2 s = Scale();
    // A circle cannot stretch, so the larger axis decides: radius 0.5 at scale (2, 3) becomes 1.5.
    return ColliderDef::Circle(radius_ * std::max(s.x, s.y), ToBody(offset_));
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    if (collider() != nullptr) {
        const Core::Vector2 s = Scale();
        // Uses the same scaling as MakeDef but changes the live collider instead of calling
        // Rebuild, which would drop its contacts. Before Awake only radius_ is stored.
        collider()->SetRadius(radius_ * std::max(s.x, s.y));
    }
}

ColliderDef BoxCollider2D::MakeDef() const {
    const Core::Vector2 s = Scale();
    const Scene::Transform& bodyTransform =
        attachedRigidbody() ? attachedRigidbody()->transform() : transform();
    // The angle is relative to the body: a box at 30 degrees on a body at 10 gets 20. With a body
    // of its own the difference is 0, since that body already carries the rotation.
    return ColliderDef::Box({size_.x * s.x, size_.y * s.y}, ToBody(offset_),
                            transform().eulerAngles().z - bodyTransform.eulerAngles().z);
}

ColliderDef PolygonCollider2D::MakeDef() const {
    std::vector<Core::Vector2> points;
    for (const auto& p : points_) {
        // Mapping each point applies scale, offset and rotation together, so no separate angle is
        // passed.
        points.push_back(ToBody(p));
    }
    return ColliderDef::Polygon(std::move(points));
}

ColliderDef ChainCollider2D::MakeDef() const {
    std::vector<Core::Vector2> points;
    for (const auto& p : points_) {
        points.push_back(ToBody(p));
    }
    return ColliderDef::Chain(std::move(points), loop_);
}

namespace {

std::vector<Core::Vector2> ReadPoints(const nlohmann::json& fields, const char* owner) {
    std::vector<Core::Vector2> points;
    const auto it = fields.find("points");
    // A missing key gives an empty list, which replaces the points held so far, whereas an absent
    // radius or size keeps its current value.
    if (it == fields.end()) {
        return points;
    }
    if (!it->is_array()) {
        throw Scene::TemplateError(std::string(owner) + ": points needs [[x, y], ...]");
    }
    for (const auto& p : *it) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            throw Scene::TemplateError(std::string(owner) + ": points needs [[x, y], ...]");
        }
        points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return points;
}

}  // namespace

void CircleCollider2D::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {"radius", "offset"}, "CircleCollider2D");
    radius_ = Scene::Fields::ReadFloat(fields, "radius", radius_);
    offset_ = Scene::Fields::ReadVector2(fields, "offset", offset_);
}

void BoxCollider2D::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {"size", "offset"}, "BoxCollider2D");
    size_ = Scene::Fields::ReadVector2(fields, "size", size_);
    offset_ = Scene::Fields::ReadVector2(fields, "offset", offset_);
}

void PolygonCollider2D::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {"points"}, "PolygonCollider2D");
    points_ = ReadPoints(fields, "PolygonCollider2D");
}

void ChainCollider2D::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {"points", "loop"}, "ChainCollider2D");
    points_ = ReadPoints(fields, "ChainCollider2D");
    loop_ = Scene::Fields::ReadBool(fields, "loop", loop_);
}

}  // namespace Physics
