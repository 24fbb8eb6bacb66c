#pragma once
// Scene components: shapes on a Rigidbody2D (on the same object or an ancestor); a collider without one
// gets a static body of its own. Geometry is in the collider object's local units, scaled by its
// lossy scale and placed where the object sits relative to the body's object. The collider's layer is
// its object's layer (read every step). Contacts reach the components of the collider's object, and of
// the body's object when that is another, that implement ICollisionHandler2D.

#include <span>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace Physics {

class Rigidbody2D;
class Collider2D;

/// What a contact callback receives, named as the game expects: `collider` and `rigidbody` are the
/// incoming (other) object's, `otherCollider` and `otherRigidbody` the receiver's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr when the incoming collider has no Rigidbody2D
    Rigidbody2D* otherRigidbody = nullptr;
    Core::Vector2 point{};
    Core::Vector2 normal{};  // towards the receiver
    Core::Vector2 relativeVelocity{};
};

class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
};

class Collider2D : public Scene::Component {
public:
    ~Collider2D() override;

    const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material);
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// The physics collider; nullptr before Awake, or when its shape was refused.
    Collider* collider() const { return collider_; }

    /// Collider::Cast from where the collider is now; 0 before Awake.
    int Cast(Core::Vector2 direction, std::span<CastHit> results, float distance,
             const ContactFilter& filter = {}) const;

    void Awake() override;
    void OnDestroy() override;
    /// Keeps the physics layer equal to the object's layer.
    void SyncLayer();

protected:
    /// The shape in the body's frame, scale and placement applied.
    virtual ColliderDef MakeDef() const = 0;
    /// Rebuilds the physics collider after a shape change.
    void Rebuild();
    Core::Vector2 Scale() const;
    /// Maps a point of this object's local space (scaled) into the body's frame.
    Core::Vector2 ToBody(Core::Vector2 local) const;

private:
    friend class PhysicsScene;
    friend class Rigidbody2D;
    void Deliver(ContactPhase phase, const Contact& contact);

    std::shared_ptr<PhysicsMaterial> material_;
    Rigidbody2D* rigidbody_ = nullptr;
    Body* ownBody_ = nullptr;  // static body when there is no Rigidbody2D
    Collider* collider_ = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    /// Fields: "radius", "offset", in the object's units.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    float radius() const { return radius_; }
    /// Keeps touching contacts.
    void SetRadius(float radius);
    void SetOffset(Core::Vector2 offset) {
        offset_ = offset;
        Rebuild();
    }

protected:
    ColliderDef MakeDef() const override;

private:
    float radius_ = 0.5f;
    Core::Vector2 offset_{};
};

class BoxCollider2D : public Collider2D {
public:
    /// Fields: "size", "offset", in the object's units.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    Core::Vector2 size() const { return size_; }
    void SetSize(Core::Vector2 size) {
        size_ = size;
        Rebuild();
    }
    void SetOffset(Core::Vector2 offset) {
        offset_ = offset;
        Rebuild();
    }

protected:
    ColliderDef MakeDef() const override;

private:
    Core::Vector2 size_{1.f, 1.f};
    Core::Vector2 offset_{};
};

/// Convex outline of 3 to 8 points; concave walls are a ChainCollider2D.
class PolygonCollider2D : public Collider2D {
public:
    /// Fields: "points" ([[x, y], ...]), in the object's units.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void SetPoints(std::vector<Core::Vector2> points) {
        points_ = std::move(points);
        Rebuild();
    }

protected:
    ColliderDef MakeDef() const override;

private:
    std::vector<Core::Vector2> points_;
};

class ChainCollider2D : public Collider2D {
public:
    /// Fields: "points", "loop", in the object's units.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void SetPoints(std::vector<Core::Vector2> points, bool loop) {
        points_ = std::move(points);
        loop_ = loop;
        Rebuild();
    }

protected:
    ColliderDef MakeDef() const override;

private:
    std::vector<Core::Vector2> points_;
    bool loop_ = true;
};

}  // namespace Physics
