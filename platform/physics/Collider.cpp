/*
 * Turns a collider definition into Box2D fixtures on the owning body, keeps their size, layer and
 * material up to date, and sweeps them through the world to find what they would hit. Build checks
 * the geometry and creates the fixtures, so it has to succeed before the other methods have
 * anything to work on. Fixtures carry the collider's id, not its address, and Cast looks that id
 * up in the world to get back to a collider. Materials are shared objects: the pointer and version
 * last applied tell SyncMaterial whether the fixtures are out of date.
 */
#include "platform/physics/Collider.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/World.h"

namespace Physics {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// Twice the signed area of the triangle o, a, b: positive when the path turns from the x axis
// towards the y axis, 0 when the points lie on one line. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 *
// 1 = 1.
float Cross(const Core::Vector2& o, const Core::Vector2& a, const Core::Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Strictly convex outline, either winding, no repeated or collinear points.
bool IsConvex(const std::vector<Core::Vector2>& p) {
    const size_t n = p.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        // Near 0 means a repeated point or a straight corner. Refusing it here also keeps
        // zero-length edges, which have no direction, away from the angle sum below.
        if (std::abs(c) <= 1e-6f) {
            return false;
        }
        const int s = c > 0 ? 1 : -1;
        // A corner that turns against the earlier ones is a dent; the first corner only sets the
        // direction, so both windings pass.
        if (sign != 0 && s != sign) {
            return false;
        }
        sign = s;
    }
    // A star outline turns one way at every corner but winds around twice: the angles must sum to 2 pi.
    float turn = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const Core::Vector2& a = p[i];
        const Core::Vector2& b = p[(i + 1) % n];
        const Core::Vector2& c = p[(i + 2) % n];
        const float a1 = std::atan2(b.y - a.y, b.x - a.x);
        const float a2 = std::atan2(c.y - b.y, c.x - b.x);
        // Brought into -pi..pi, since atan2 jumps there: headings of 170 and then -170 degrees
        // differ by -340, which becomes a turn of 20.
        float d = a2 - a1;
        while (d > std::numbers::pi_v<float>)
            d -= 2 * std::numbers::pi_v<float>;
        while (d < -std::numbers::pi_v<float>)
            d += 2 * std::numbers::pi_v<float>;
        turn += d;
    }
    // A square turns 4 * 90 = 360 degrees and passes; a five-pointed star turns 5 * 144 = 720 and
    // fails. The absolute value accepts either winding, the tolerance absorbs rounding.
    return std::abs(std::abs(turn) - 2 * std::numbers::pi_v<float>) < 0.01f;
}

// Collects the fixtures whose broad-phase boxes meet the queried box. Those boxes are larger than
// the shapes, so a find is only a candidate and needs an exact test.
class CandidateQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // Returning true keeps the query going; false would end it at this fixture.
        return true;
    }
};

// Centre in the body's local metres. The caller applies the body's transform to it.
b2Vec2 ShapeCentre(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            return static_cast<const b2CircleShape&>(shape).m_p;
        case b2Shape::e_polygon:
            return static_cast<const b2PolygonShape&>(shape).m_centroid;
        case b2Shape::e_edge: {
            const auto& e = static_cast<const b2EdgeShape&>(shape);
            return 0.5f * (e.m_vertex1 + e.m_vertex2);
        }
        default:
            return b2Vec2_zero;
    }
}

}  // namespace

ColliderDef ColliderDef::Circle(float radius, Core::Vector2 offset) {
    ColliderDef def;
    def.shape = ShapeType::Circle;
    def.radius = radius;
    def.offset = offset;
    return def;
}

ColliderDef ColliderDef::Box(Core::Vector2 size, Core::Vector2 offset, float angle) {
    ColliderDef def;
    def.shape = ShapeType::Box;
    def.size = size;
    def.offset = offset;
    def.angle = angle;
    return def;
}

ColliderDef ColliderDef::Polygon(std::vector<Core::Vector2> points) {
    ColliderDef def;
    def.shape = ShapeType::Polygon;
    def.points = std::move(points);
    return def;
}

ColliderDef ColliderDef::Chain(std::vector<Core::Vector2> points, bool loop) {
    ColliderDef def;
    def.shape = ShapeType::Chain;
    def.points = std::move(points);
    def.loop = loop;
    return def;
}

// Works on its own copy of the definition and creates no fixtures yet; that is left to Build(),
// which can report failure.
Collider::Collider(Body& body, const ColliderDef& def, uint64_t id) : body_(&body), def_(def), id_(id) {
    if (!Layers::IsValid(def_.layer)) {
        Core::Log::Warning("Physics: collider layer out of range, using the default layer");
        def_.layer = Layers::kDefault;
    }
}

// Needs the Box2D body to be alive still, unless fixtures_ was emptied beforehand as ~Body does.
Collider::~Collider() {
    DestroyFixtures();
}

World& Collider::GetWorld() const {
    return body_->GetWorld();
}

void Collider::DestroyFixtures() {
    for (b2Fixture* fixture : fixtures_) {
        body_->body_->DestroyFixture(fixture);
    }
    fixtures_.clear();
}

// Works in two stages: the shapes are checked and prepared first, and fixtures are created only
// once nothing can be refused any more. A false result therefore leaves the body untouched.
bool Collider::Build() {
    World& world = GetWorld();
    auto m = [&world](Core::Vector2 v) { return b2Vec2(world.ToMeters(v.x), world.ToMeters(v.y)); };
    // Box2D welds points closer than half a linear slop; geometry below that is degenerate.
    const float minLength = world.ToUnits(b2_linearSlop);

    std::vector<std::unique_ptr<b2Shape>> shapes;
    switch (def_.shape) {
        case ShapeType::Circle: {
            // Written as a negated comparison so that NaN is refused as well.
            if (!(def_.radius > 0.f)) {
                Core::Log::Error("Physics: circle collider needs a positive radius");
                return false;
            }
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p = m(def_.offset);
            circle->m_radius = world.ToMeters(def_.radius);
            shapes.push_back(std::move(circle));
            break;
        }
        case ShapeType::Box: {
            if (!(def_.size.x > minLength && def_.size.y > minLength)) {
                Core::Log::Error("Physics: box collider needs a positive size");
                return false;
            }
            auto box = std::make_unique<b2PolygonShape>();
            // SetAsBox takes half extents: a box of 4 by 2 metres is passed as 2 and 1. The angle
            // turns it about its own centre, not about the body's origin.
            box->SetAsBox(world.ToMeters(def_.size.x) * 0.5f, world.ToMeters(def_.size.y) * 0.5f,
                          m(def_.offset), def_.angle * kDegToRad);
            shapes.push_back(std::move(box));
            break;
        }
        case ShapeType::Polygon: {
            const size_t n = def_.points.size();
            // The count is tested first, so IsConvex sees only outlines of an allowed size.
            if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices) || !IsConvex(def_.points)) {
                Core::Log::Error(
                    "Physics: polygon collider needs a convex outline of 3 to 8 points; use a chain for "
                    "concave "
                    "walls");
                return false;
            }
            std::vector<b2Vec2> points;
            for (const auto& p : def_.points) {
                points.push_back(m(p));
            }
            auto polygon = std::make_unique<b2PolygonShape>();
            polygon->Set(points.data(), static_cast<int32>(points.size()));
            // Set() welds points that lie too close together, so a smaller count means the outline
            // would differ from the one asked for.
            if (polygon->m_count != static_cast<int32>(n)) {
                Core::Log::Error("Physics: polygon collider points are too close together");
                return false;
            }
            shapes.push_back(std::move(polygon));
            break;
        }
        case ShapeType::Chain: {
            // Two-sided segments rather than a one-sided Box2D chain: a wall stops bodies from both sides,
            // whatever the winding of its points.
            const size_t n = def_.points.size();
            // Four points give 3 segments when open and 4 when looped, the last one running back
            // to the first point. The test for 0 keeps the unsigned n - 1 from wrapping round.
            const size_t segments = def_.loop ? n : (n == 0 ? 0 : n - 1);
            for (size_t i = 0; i < segments; ++i) {
                const Core::Vector2& a = def_.points[i];
                const Core::Vector2& b = def_.points[(i + 1) % n];
                // Repeated neighbouring points are skipped, not refused, so the rest of the wall
                // is still built.
                if (std::hypot(b.x - a.x, b.y - a.y) <= minLength) {
                    continue;
                }
                auto edge = std::make_unique<b2EdgeShape>();
                edge->SetTwoSided(m(a), m(b));
                shapes.push_back(std::move(edge));
            }
            // Two points in a loop would lay two segments over the same line, hence the separate
            // minimum of 3.
            if (shapes.empty() || (def_.loop && n < 3)) {
                Core::Log::Error("Physics: chain collider needs 2 distinct points (3 for a loop)");
                return false;
            }
            break;
        }
    }

    for (const auto& shape : shapes) {
        // CreateFixture copies the shape, so the local shapes may go when Build returns. Segments
        // have no area and add no mass, whatever the density.
        b2FixtureDef fd;
        fd.shape = shape.get();
        fd.density = def_.density;
        fd.userData.pointer = static_cast<uintptr_t>(id_);
        fixtures_.push_back(body_->body_->CreateFixture(&fd));
    }
    // Friction and bounciness are left out of the fixture definition above and set here, which
    // also records the material version in use.
    ApplyMaterial();
    return true;
}

void Collider::SetRadius(float radius) {
    if (def_.shape != ShapeType::Circle) {
        Core::Log::Warning("Physics: SetRadius on a collider that is not a circle");
        return;
    }
    // Ignored during a step, when Box2D is still working with the old shape.
    if (!(radius > 0.f) || GetWorld().IsLocked()) {
        return;
    }
    def_.radius = radius;
    // Resized in place, so touching contacts carry on instead of ending and starting again.
    static_cast<b2CircleShape*>(fixtures_.front()->GetShape())->m_radius = GetWorld().ToMeters(radius);
    // The area has changed, and with it the automatic mass: twice the radius gives four times the
    // mass.
    body_->ApplyMass();
    b2Body* b = body_->body_;
    b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the broad-phase boxes
}

void Collider::SetLayer(int layer) {
    if (!Layers::IsValid(layer) || layer == def_.layer) {
        return;
    }
    def_.layer = layer;
    for (b2Fixture* fixture : fixtures_) {
        // Makes Box2D filter the existing contacts again and look for new pairs at its next step,
        // so the change does not take effect at once.
        fixture->Refilter();
    }
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    def_.material = std::move(material);
    SyncMaterial();
}

// The collider's own material wins over the body's. The result is null when neither is set, and
// ApplyMaterial then uses the default friction and no bounciness.
const PhysicsMaterial* Collider::EffectiveMaterial() const {
    if (def_.material) {
        return def_.material.get();
    }
    return body_->material_.get();
}

void Collider::ApplyMaterial() {
    const PhysicsMaterial* material = EffectiveMaterial();
    const float friction = material ? material->Friction() : PhysicsMaterial::kDefaultFriction;
    const float bounciness = material ? material->Bounciness() : 0.f;
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
    }
    // Box2D mixes the pair's values when a contact starts; contacts already touching must mix again.
    for (b2ContactEdge* edge = body_->body_->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The contact list belongs to the whole body, so contacts of its other colliders have to
        // be sorted out.
        const auto mine = [this](b2Fixture* f) {
            return std::find(fixtures_.begin(), fixtures_.end(), f) != fixtures_.end();
        };
        if (mine(contact->GetFixtureA()) || mine(contact->GetFixtureB())) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
    // Remembered for SyncMaterial: the pointer reveals a swapped material, the version a changed
    // one. A null material counts as version 0.
    appliedMaterial_ = material;
    appliedVersion_ = material ? material->Version() : 0;
}

// Body::SetSharedMaterial only stores its pointer, so a collider that relies on the body's
// material picks up the new one at its next call of this method.
void Collider::SyncMaterial() {
    const PhysicsMaterial* material = EffectiveMaterial();
    if (material != appliedMaterial_ || (material && material->Version() != appliedVersion_)) {
        ApplyMaterial();
    }
}

// Sweeps each fixture along direction without moving the body and returns how many hits were
// written, nearest first. For each fixture it gathers candidates from the box around the whole
// path, drops the own body and masked layers, then tests the rest exactly. Something already
// overlapped counts as a hit at distance 0.
int Collider::Cast(Core::Vector2 direction, std::span<CastHit> results, float distance,
                   const ContactFilter& filter) const {
    if (results.empty()) {
        return 0;
    }
    World& world = GetWorld();
    const float length = std::hypot(direction.x, direction.y);
    distance = std::max(distance, 0.f);
    if (!(length > 0.f)) {
        distance = 0.f;  // no direction: only what overlaps now
    }
    // Only the heading counts, not the length: direction (3, 4) becomes (0.6, 0.8), so a distance
    // of 10 moves the shape by (6, 8) units.
    const b2Vec2 dir = length > 0.f ? b2Vec2(direction.x / length, direction.y / length) : b2Vec2_zero;
    const b2Vec2 translation = world.ToMeters(distance) * dir;
    // Without a mask of its own the cast hits what this collider's layer collides with. Bit n
    // stands for layer n: a mask of 8 lets only layer 3 through.
    const LayerMask mask = filter.useLayerMask ? filter.layerMask : world.layers_.CollisionMask(def_.layer);
    const b2Transform& xfSelf = body_->body_->GetTransform();

    struct Best {
        float fraction;
        CastHit hit;
    };
    std::map<uint64_t, Best> best;  // by collider id: one hit per collider, deterministic order

    for (b2Fixture* mine : fixtures_) {
        const b2Shape* shape = mine->GetShape();
        b2AABB start;
        b2AABB end;
        // Child index 0 is enough throughout, as circles, polygons and single segments have one
        // child each and a chain is stored as separate segment fixtures.
        shape->ComputeAABB(&start, xfSelf, 0);
        b2Transform moved = xfSelf;
        moved.p += translation;
        shape->ComputeAABB(&end, moved, 0);
        b2AABB swept;
        swept.Combine(start, end);

        CandidateQuery query;
        world.world_->QueryAABB(&query, swept);
        for (b2Fixture* other : query.found) {
            // Skips the other colliders of the same body too, which move along with this one.
            if (other->GetBody() == body_->body_) {
                continue;
            }
            Collider* otherCollider = world.Find(other->GetUserData().pointer);
            if (otherCollider == nullptr || !((mask >> otherCollider->Layer()) & 1u)) {
                continue;
            }
            const b2Transform& xfOther = other->GetBody()->GetTransform();
            CastHit hit;
            float fraction = 0.f;
            // Tested before the sweep, leaving fraction at 0. There is no moment of impact to take
            // a normal from, so the reversed direction stands in; without a direction it is zero.
            if (b2TestOverlap(shape, 0, other->GetShape(), 0, xfSelf, xfOther)) {
                b2DistanceInput din;
                din.proxyA.Set(other->GetShape(), 0);
                din.proxyB.Set(shape, 0);
                din.transformA = xfOther;
                din.transformB = xfSelf;
                // Radii are left out, so the point reported for an overlapped circle is its
                // centre, not a point on its rim.
                din.useRadii = false;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput dout;
                b2Distance(&dout, &cache, &din);
                hit.point = {world.ToUnits(dout.pointA.x), world.ToUnits(dout.pointA.y)};
                hit.normal = {-dir.x, -dir.y};
            } else {
                // Nothing to sweep: a cast without distance or direction reports overlaps only.
                if (distance <= 0.f) {
                    continue;
                }
                b2ShapeCastInput in;
                // The other shape is A and the moving one B, so the normal points from the
                // collider hit back towards this one.
                in.proxyA.Set(other->GetShape(), 0);
                in.proxyB.Set(shape, 0);
                in.transformA = xfOther;
                in.transformB = xfSelf;
                in.translationB = translation;
                b2ShapeCastOutput out;
                if (!b2ShapeCast(&out, &in)) {
                    continue;
                }
                fraction = std::clamp(out.lambda, 0.f, 1.f);
                hit.point = {world.ToUnits(out.point.x), world.ToUnits(out.point.y)};
                hit.normal = {out.normal.x, out.normal.y};
            }
            auto found = best.find(otherCollider->Id());
            // Keeps the nearest hit when several fixture pairs lead to the same collider, such as
            // two segments of one chain. On a tie the first one found stays.
            if (found != best.end() && found->second.fraction <= fraction) {
                continue;
            }
            hit.collider = otherCollider;
            hit.body = &otherCollider->GetBody();
            hit.fraction = fraction;
            // Back in the caller's units: a hit at fraction 0.25 of a distance of 8 is 2 away.
            hit.distance = fraction * distance;
            // Where the centre of the moving shape is at the moment of the hit, not the centre of
            // the collider it hits.
            const b2Vec2 centre = b2Mul(xfSelf, ShapeCentre(*shape)) + fraction * translation;
            hit.centroid = {world.ToUnits(centre.x), world.ToUnits(centre.y)};
            best[otherCollider->Id()] = {fraction, hit};
        }
    }

    std::vector<const Best*> ordered;
    // The pointers refer to entries of best, which must not change from here on.
    for (const auto& [id, entry] : best) {
        ordered.push_back(&entry);
    }
    // Stable on purpose: equal fractions, such as several overlaps at 0, keep the map's order by
    // id and so come out the same in each run.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Best* a, const Best* b) { return a->fraction < b->fraction; });
    // With more hits than room in results, the farthest ones are left out.
    const size_t count = std::min(ordered.size(), results.size());
    for (size_t i = 0; i < count; ++i) {
        results[i] = ordered[i]->hit;
    }
    return static_cast<int>(count);
}

}  // namespace Physics
