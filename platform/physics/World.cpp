#include "platform/physics/World.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace Physics {

// Box2D calls back from inside its step (and from SetType or fixture removal between steps); the
// listener only queues, so game code never runs while the world is locked.
class World::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(World& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* ca = world_.Find(a->GetUserData().pointer);
        const Collider* cb = world_.Find(b->GetUserData().pointer);
        if (ca == nullptr || cb == nullptr) {
            return false;
        }
        return world_.layers_.Collide(ca->Layer(), cb->Layer());
    }
    void BeginContact(b2Contact* contact) override {
        world_.Queue(ContactPhase::Enter, contact);
        world_.begunThisStep_.push_back(contact);
    }
    void EndContact(b2Contact* contact) override {
        world_.Queue(ContactPhase::Exit, contact);
        // A contact that begins and ends in one step must not be reported as staying.
        auto& begun = world_.begunThisStep_;
        begun.erase(std::remove(begun.begin(), begun.end(), contact), begun.end());
    }

private:
    World& world_;
};

World::World(WorldSettings settings) : settings_(settings) {
    if (!(settings_.unitsPerMeter > 0.f)) {
        Core::Log::Error("Physics: unitsPerMeter must be positive; using 100");
        settings_.unitsPerMeter = 100.f;
    }
    world_ = std::make_unique<b2World>(b2Vec2(ToMeters(settings_.gravity.x), ToMeters(settings_.gravity.y)));
    listener_ = std::make_unique<Listener>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

World::~World() {
    bodies_.clear();
    world_.reset();
}

void World::SetGravity(Core::Vector2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(b2Vec2(ToMeters(gravity.x), ToMeters(gravity.y)));
}

Body* World::CreateBody(const BodyDef& def) {
    if (IsLocked()) {
        return nullptr;
    }
    bodies_.push_back(std::unique_ptr<Body>(new Body(*this, def)));
    Body* body = bodies_.back().get();
    body->ApplyMass();
    return body;
}

void World::DestroyBody(Body* body) {
    if (body == nullptr || IsLocked()) {
        return;
    }
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [body](const auto& owned) { return owned.get() == body; });
    if (it == bodies_.end()) {
        Core::Log::Warning("Physics: DestroyBody with a body of another world");
        return;
    }
    // Box2D frees contacts with the body; a stale pointer must not reach the stay pass.
    for (b2ContactEdge* edge = body->body_->GetContactList(); edge != nullptr; edge = edge->next) {
        begunThisStep_.erase(std::remove(begunThisStep_.begin(), begunThisStep_.end(), edge->contact),
                             begunThisStep_.end());
    }
    bodies_.erase(it);
}

bool World::IsLocked() const {
    return world_->IsLocked();
}

void World::Register(Collider* collider) {
    colliders_[collider->Id()] = collider;
}

void World::Unregister(Collider* collider) {
    for (b2Fixture* fixture : collider->fixtures_) {
        for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge != nullptr; edge = edge->next) {
            if (edge->contact->GetFixtureA() == fixture || edge->contact->GetFixtureB() == fixture) {
                begunThisStep_.erase(std::remove(begunThisStep_.begin(), begunThisStep_.end(), edge->contact),
                                     begunThisStep_.end());
            }
        }
    }
    colliders_.erase(collider->Id());
}

Collider* World::Find(uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

namespace {

Contact SideA(const World& world, b2Contact* contact, Collider* a, Collider* b, bool withPoints) {
    Contact side;
    side.collider = a;
    side.otherCollider = b;
    side.body = &a->GetBody();
    side.otherBody = &b->GetBody();
    const Core::Vector2 va = side.body->Velocity();
    const Core::Vector2 vb = side.otherBody->Velocity();
    side.relativeVelocity = {vb.x - va.x, vb.y - va.y};
    if (withPoints && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        side.point = {world.ToUnits(wm.points[0].x), world.ToUnits(wm.points[0].y)};
        // Box2D's normal points from A to B; A's side wants it pointing at A.
        side.normal = {-wm.normal.x, -wm.normal.y};
    }
    return side;
}

Contact Mirror(const Contact& a) {
    Contact b = a;
    std::swap(b.collider, b.otherCollider);
    std::swap(b.body, b.otherBody);
    b.normal = {-a.normal.x, -a.normal.y};
    b.relativeVelocity = {-a.relativeVelocity.x, -a.relativeVelocity.y};
    return b;
}

}  // namespace

void World::Queue(ContactPhase phase, b2Contact* contact) {
    const uint64_t ida = contact->GetFixtureA()->GetUserData().pointer;
    const uint64_t idb = contact->GetFixtureB()->GetUserData().pointer;
    Collider* a = Find(ida);
    Collider* b = Find(idb);
    if (a == nullptr || b == nullptr) {
        return;  // one side is being destroyed
    }
    pending_.push_back({phase, ida, idb, SideA(*this, contact, a, b, phase != ContactPhase::Exit)});
}

void World::Simulate(float dt) {
    if (IsLocked() || !(dt > 0.f)) {
        return;
    }
    // Box2D makes no contact between two static bodies, so a world without a body that can move would
    // change nothing in a step but still pay for one (the host's world is empty while no drum is shown).
    if (std::none_of(bodies_.begin(), bodies_.end(),
                     [](const std::unique_ptr<Body>& b) { return b->Type() != BodyType::Static; })) {
        return;
    }
    for (const auto& body : bodies_) {
        for (const auto& collider : body->colliders_) {
            collider->SyncMaterial();
        }
    }
    world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
}

void World::Dispatch(ContactPhase phase, const Contact& side) {
    if (side.collider->handler_) {
        // The handler may replace itself; call a copy.
        auto handler = side.collider->handler_;
        handler(phase, side);
    }
}

void World::DeliverContacts() {
    // Stays are gathered before any callback runs: callbacks may move or destroy bodies.
    struct Stay {
        uint64_t a, b;
        Contact sideA;
    };
    std::vector<Stay> stays;
    for (b2Contact* c = world_->GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() ||
            std::find(begunThisStep_.begin(), begunThisStep_.end(), c) != begunThisStep_.end()) {
            continue;
        }
        const uint64_t ida = c->GetFixtureA()->GetUserData().pointer;
        const uint64_t idb = c->GetFixtureB()->GetUserData().pointer;
        Collider* a = Find(ida);
        Collider* b = Find(idb);
        if (a != nullptr && b != nullptr) {
            stays.push_back({ida, idb, SideA(*this, c, a, b, true)});
        }
    }
    begunThisStep_.clear();
    std::vector<PendingContact> events;
    events.swap(pending_);

    // Colliders are looked up again before each call: an earlier callback may have destroyed them.
    auto deliver = [this](ContactPhase phase, uint64_t ida, uint64_t idb, const Contact& sideA) {
        if (Find(ida) == nullptr || Find(idb) == nullptr) {
            return;
        }
        Dispatch(phase, sideA);
        if (Find(ida) == nullptr || Find(idb) == nullptr) {
            return;
        }
        Dispatch(phase, Mirror(sideA));
    };
    for (const PendingContact& e : events) {
        deliver(e.phase, e.a, e.b, e.sideA);
    }
    for (const Stay& s : stays) {
        deliver(ContactPhase::Stay, s.a, s.b, s.sideA);
    }
}

void World::Step(float dt) {
    Simulate(dt);
    DeliverContacts();
}

Core::Subscription World::AttachTo(Loop::MainLoop& loop) {
    return loop.AddFixedUpdate([this, &loop] { Step(static_cast<float>(loop.FixedDeltaTime())); });
}

}  // namespace Physics
