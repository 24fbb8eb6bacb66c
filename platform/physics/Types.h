#pragma once
// Plain records of the physics layer: definitions, contacts, cast hits, filters.
// Units: lengths and positions in world units (converted with WorldSettings::unitsPerMeter), angles in
// degrees, angular velocity in degrees per second.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"

namespace Physics {

class Body;
class Collider;
class PhysicsMaterial;

enum class BodyType {
    Static,     // never moves; mass ignored
    Kinematic,  // moved by its velocity only; pushes dynamic bodies, ignores forces
    Dynamic,    // moved by gravity, contacts and its velocity
};

enum class ShapeType {
    Circle,
    Box,
    Polygon,  // convex, 3 to 8 points
    Chain,    // open or closed line of two-sided segments: concave walls
};

/// How a body is made. No reference to the definition is retained.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Core::Vector2 position{};
    float rotation = 0.f;  // degrees
    Core::Vector2 velocity{};
    float angularVelocity = 0.f;  // degrees per second
    float gravityScale = 1.f;
    bool bullet = false;  // continuous collision against other moving bodies too
    bool awake = true;
    bool fixedRotation = false;
    std::optional<float> mass;                  // none: from the colliders' density and area
    std::shared_ptr<PhysicsMaterial> material;  // for colliders without their own; none: default material
};

/// How a collider is made. Geometry is in the body's frame, in world units.
struct ColliderDef {
    ShapeType shape = ShapeType::Circle;
    Core::Vector2 offset{};             // circle centre, box centre
    float radius = 0.5f;                // circle
    Core::Vector2 size{1.f, 1.f};       // box, full width and height
    float angle = 0.f;                  // box rotation in degrees
    std::vector<Core::Vector2> points;  // polygon outline or chain points
    bool loop = true;                   // chain: join the last point to the first
    float density = 1.f;
    int layer = Layers::kDefault;
    std::shared_ptr<PhysicsMaterial> material;  // none: the body's material

    static ColliderDef Circle(float radius, Core::Vector2 offset = {});
    static ColliderDef Box(Core::Vector2 size, Core::Vector2 offset = {}, float angle = 0.f);
    static ColliderDef Polygon(std::vector<Core::Vector2> points);
    static ColliderDef Chain(std::vector<Core::Vector2> points, bool loop);
};

enum class ContactPhase { Enter, Stay, Exit };

/// One side of a contact, as seen by `collider`. Valid only during the callback.
struct Contact {
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    Body* body = nullptr;
    Body* otherBody = nullptr;
    Core::Vector2 point{};             // world units; zero on exit
    Core::Vector2 normal{};            // from the other collider towards this one; zero on exit
    Core::Vector2 relativeVelocity{};  // other body's velocity minus this body's
};

/// Which colliders a cast may hit. Without a layer mask the caster's row of the collision matrix applies.
struct ContactFilter {
    bool useLayerMask = false;
    LayerMask layerMask = ~LayerMask{0};

    static ContactFilter Mask(LayerMask mask) { return {true, mask}; }
};

struct CastHit {
    Collider* collider = nullptr;
    Body* body = nullptr;
    Core::Vector2 point{};     // world units
    Core::Vector2 normal{};    // surface normal of the hit collider
    float distance = 0.f;      // world units travelled before touching; 0 when already overlapping
    float fraction = 0.f;      // distance / cast distance
    Core::Vector2 centroid{};  // the caster's origin where it touches
};

}  // namespace Physics
