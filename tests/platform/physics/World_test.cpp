/*
 * Tests the physics world through its public interface, with bodies built from plain definitions
 * and moved by stepping. Small builders supply a static ground, a ball and a ring of wall points,
 * and a recorder turns contact callbacks into a list that can be counted. A test sets up its own
 * world, advances it by fixed steps and then compares positions, masses or counted contact phases
 * with values worked out from the geometry. Contacts pass through two stages: a step finds them,
 * and a separate delivery, which Step includes, calls the handlers.
 */
#include "platform/physics/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/physics/PhysicsMaterial.h"

namespace {

using Core::Vector2;
using Physics::Body;
using Physics::BodyDef;
using Physics::BodyType;
using Physics::Collider;
using Physics::ColliderDef;
using Physics::ContactPhase;
using Physics::World;

// Seconds per step, so 50 steps make one simulated second; the loop counts and expected distances
// below rest on this.
constexpr float kStep = 0.02f;

// Walks the circle from (radius, 0) in equal angles; negating the angle reverses the winding. The
// first point is not repeated at the end, so closing the ring is left to the chain's loop flag.
std::vector<Vector2> Ring(float radius, int points, bool clockwise) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points) * (clockwise ? -1.f : 1.f);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// The box is given by its full size, so a height of 20 reaches 10 above and below y. With y at 0,
// a ball of radius 30 rests with its centre at 10 + 30 = 40, the number many tests below expect.
Body* Ground(World& world, float y = 0.f) {
    BodyDef def;
    def.type = BodyType::Static;
    def.position = {0.f, y};
    Body* ground = world.CreateBody(def);
    ground->CreateCollider(ColliderDef::Box({2000.f, 20.f}));  // top face at y + 10
    return ground;
}

// Leaves the body type at the definition's default, and the tests rely on such a ball falling. The
// returned pointer is borrowed from the world: no test deletes it.
Body* Ball(World& world, Vector2 at, float radius = 30.f) {
    BodyDef def;
    def.position = at;
    Body* ball = world.CreateBody(def);
    ball->CreateCollider(ColliderDef::Circle(radius));
    return ball;
}

struct Event {
    ContactPhase phase;
    const Collider* self;
    const Collider* other;
};

// Records what one collider is told.
struct Recorder {
    std::vector<Event> events;
    // The handler captures this recorder by address, so the recorder must stay alive and in place
    // for as long as contacts are delivered.
    void Attach(Collider* c) {
        c->SetContactHandler([this](ContactPhase phase, const Physics::Contact& contact) {
            events.push_back({phase, contact.collider, contact.otherCollider});
        });
    }
    int Count(ContactPhase phase) const {
        int n = 0;
        for (const Event& e : events) {
            // The comparison counts as 0 or 1, so the sum is the number of events in that phase.
            n += e.phase == phase;
        }
        return n;
    }
};

// --- the drum -------------------------------------------------------------------------------------

struct DrumCase {
    const char* name;
    BodyType drumType;
    float drumSpin;  // degrees per second
    bool clockwise;  // winding of the wall points
    Vector2 ballVelocity;
    bool bullet;
    float bounciness;
};

class Drum : public ::testing::TestWithParam<DrumCase> {};

// The ball's centre may lie at most 300 - 30 = 270 from the drum's centre, which is the origin.
// The distance is tested after the run on its largest value, so a ball that slipped out and came
// back would still fail.
TEST_P(Drum, BallStaysInsideForTenSecondsOfFixedSteps) {
    const DrumCase& c = GetParam();
    constexpr float kRadius = 300.f;
    constexpr float kBall = 30.f;
    Loop::MainLoop loop;
    World world;
    // Held for the whole test, because the subscription is what ties the world's steps to the
    // loop. It is declared after both and therefore goes first.
    Core::Subscription stepping = world.AttachTo(loop);

    BodyDef drumDef;
    drumDef.type = c.drumType;
    drumDef.angularVelocity = c.drumSpin;
    Body* drum = world.CreateBody(drumDef);
    // A refused collider comes back as null. Stopping here keeps a missing wall from showing up
    // later as an escaped ball.
    ASSERT_NE(drum->CreateCollider(ColliderDef::Chain(Ring(kRadius, 48, c.clockwise), true)), nullptr);

    BodyDef ballDef;
    ballDef.position = {0.f, 200.f};
    // The fastest case asks for hypot(9000, 7000), about 11400 units a second, or some 228 in a
    // step of 0.02 s. That is nearly four ball diameters, so testing overlap only at the end of
    // each step could miss the thin wall.
    ballDef.velocity = c.ballVelocity;
    ballDef.bullet = c.bullet;
    ballDef.material = std::make_shared<Physics::PhysicsMaterial>("ball", c.bounciness, 0.1f);
    Body* ball = world.CreateBody(ballDef);
    ball->CreateCollider(ColliderDef::Circle(kBall));

    int steps = 0;
    float worst = 0.f;
    Core::Subscription check = loop.AddFixedUpdate([&] {
        ++steps;
        const Vector2 p = ball->Position();
        worst = std::max(worst, std::hypot(p.x, p.y));
    });
    loop.Advance(10000);

    // Ten seconds at 0.02 s are 500 steps. Without this check the distance bound would also pass
    // if nothing had been stepped, since worst starts at 0.
    EXPECT_GE(steps, 500);
    // The chord of a 48-gon sits 0.2 % inside the circle; allow Box2D's slop on top.
    EXPECT_LE(worst, kRadius - kBall + 2.f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Drum,
    ::testing::Values(
        DrumCase{"static, dropped", BodyType::Static, 0.f, false, {0.f, 0.f}, false, 0.84f},
        DrumCase{"static, clockwise wall", BodyType::Static, 0.f, true, {0.f, 0.f}, false, 0.84f},
        DrumCase{"kinematic, spinning", BodyType::Kinematic, 200.f, false, {300.f, 0.f}, false, 0.84f},
        DrumCase{"fast bullet, elastic", BodyType::Kinematic, 0.f, false, {9000.f, -7000.f}, true, 1.f}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "static, dropped"
        // becomes "static__dropped". Names must still differ after the replacement.
        std::string name = param.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// --- contacts -------------------------------------------------------------------------------------

TEST(Contacts, EnterAndExitArriveAfterTheStepThatCausedThem) {
    World world;
    Body* ground = Ground(world);
    Body* ball = Ball(world, {0.f, 45.f});  // 5 units above the ground's top face
    Recorder onBall;
    Recorder onGround;
    onBall.Attach(ball->Colliders()[0].get());
    onGround.Attach(ground->Colliders()[0].get());
    bool lockedInCallback = false;
    // Takes the place of the handler that Attach set on this collider. If both stayed in force,
    // the first touch would be recorded twice and the size check of 1 below would fail.
    ball->Colliders()[0]->SetContactHandler([&](ContactPhase phase, const Physics::Contact& c) {
        lockedInCallback |= world.IsLocked();
        onBall.events.push_back({phase, c.collider, c.otherCollider});
    });

    int simulated = 0;
    // The limit of 50 steps ends the loop if no contact ever comes; the size check after it then
    // reports the failure.
    while (onBall.events.empty() && simulated < 50) {
        world.Simulate(kStep);
        ++simulated;
        // Looks between the two halves of a step: Simulate may find the contact, but only
        // DeliverContacts may call the handler.
        ASSERT_TRUE(onBall.events.empty()) << "delivered during the step";
        world.DeliverContacts();
    }
    ASSERT_EQ(onBall.events.size(), 1u);
    EXPECT_EQ(onBall.events[0].phase, ContactPhase::Enter);
    EXPECT_EQ(onBall.events[0].other, ground->Colliders()[0].get());
    ASSERT_EQ(onGround.events.size(), 1u);
    EXPECT_EQ(onGround.events[0].other, ball->Colliders()[0].get());

    // Step is expected to deliver as well, since the Stay is counted without a separate
    // DeliverContacts call.
    world.Step(kStep);  // resting on the ground
    EXPECT_EQ(onBall.Count(ContactPhase::Stay), 1);
    EXPECT_EQ(onBall.Count(ContactPhase::Exit), 0);

    // Teleporting ends the touch, yet the Exit has to wait for both the next simulation and its
    // delivery; the count is checked after each of the three stages.
    ball->SetPosition({0.f, 500.f});
    ball->SetVelocity({0.f, 0.f});
    EXPECT_EQ(onBall.Count(ContactPhase::Exit), 0) << "exit before the step";
    world.Simulate(kStep);
    EXPECT_EQ(onBall.Count(ContactPhase::Exit), 0);
    world.DeliverContacts();
    EXPECT_EQ(onBall.Count(ContactPhase::Exit), 1);
    EXPECT_EQ(onGround.Count(ContactPhase::Exit), 1);
    EXPECT_FALSE(lockedInCallback);
}

TEST(Contacts, CallbacksMayChangeAndDestroyBodies) {
    World world;
    Body* ground = Ground(world);
    Body* ball = Ball(world, {0.f, 41.f});
    // The balls are 300 apart with radii of 30, so they touch the ground but never each other at
    // the start.
    Body* other = Ball(world, {300.f, 41.f});
    // The ground pushes whatever touches it upwards, as the drum wall aims balls at its centre.
    ground->Colliders()[0]->SetContactHandler([&](ContactPhase phase, const Physics::Contact& c) {
        if (phase == ContactPhase::Enter && c.otherBody == ball) {
            c.otherBody->SetVelocity({0.f, 400.f});
        }
        // Destroys a body while its own contact is being delivered. The ground's side hears of the
        // contact first, and the ball's side must then be dropped.
        if (phase == ContactPhase::Enter && c.otherBody == other) {
            world.DestroyBody(other);
        }
    });
    Recorder onOther;
    onOther.Attach(other->Colliders()[0].get());
    for (int i = 0; i < 5; ++i) {
        world.Step(kStep);
    }
    // The ground and the pushed ball remain.
    EXPECT_EQ(world.Bodies().size(), 2u);
    EXPECT_TRUE(onOther.events.empty()) << "the destroyed body's side must not be called";
    // A ball left alone would settle at 40, so a height above 45 can only come from the velocity
    // set in the callback.
    EXPECT_GT(ball->Position().y, 45.f);
}

TEST(Contacts, TypeChangeAndLayerChangeEndContactsAfterTheNextStep) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; they get
        // the world and ball as arguments.
        void (*change)(World&, Body& ball);
    };
    const Case cases[] = {
        {"ball made static", [](World&, Body& ball) { ball.SetType(BodyType::Static); }},
        {"ball moved to a layer that ignores the ground",
         [](World& world, Body& ball) {
             // The ground was never given a layer, so this pair works only because colliders start
             // on layer 0.
             world.GetLayers().SetCollision(0, 9, false);
             ball.Colliders()[0]->SetLayer(9);
         }},
    };
    for (const Case& c : cases) {
        World world;
        Body* ground = Ground(world);
        Body* ball = Ball(world, {0.f, 40.f});
        Recorder onGround;
        onGround.Attach(ground->Colliders()[0].get());
        // The ball starts exactly on the surface, 40 - 30 = 10, and two steps must yield a single
        // Enter.
        world.Step(kStep);
        world.Step(kStep);
        ASSERT_EQ(onGround.Count(ContactPhase::Enter), 1) << c.name;
        c.change(world, *ball);
        EXPECT_EQ(onGround.Count(ContactPhase::Exit), 0) << c.name;
        world.Step(kStep);
        EXPECT_EQ(onGround.Count(ContactPhase::Exit), 1) << c.name;
        // One more step shows that the ended contact does not start again.
        world.Step(kStep);
        EXPECT_EQ(onGround.Count(ContactPhase::Enter), 1) << c.name;
    }
}

TEST(Layers, MatrixDecidesWhoCollides) {
    World world;
    // Switches off the pair 3 and 4 alone. Layers 3 and 5 keep their default, which is to collide.
    world.GetLayers().SetCollision(3, 4, false);
    Body* ground = Ground(world);
    ground->Colliders()[0]->SetLayer(3);
    Body* passes = Ball(world, {-200.f, 60.f});
    passes->Colliders()[0]->SetLayer(4);
    Body* lands = Ball(world, {200.f, 60.f});
    lands->Colliders()[0]->SetLayer(5);
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
    }
    // The ground ends at y = -10, so a ball below -100 has gone right through it, while the other
    // rests at 40.
    EXPECT_LT(passes->Position().y, -100.f);
    EXPECT_NEAR(lands->Position().y, 40.f, 2.f);
}

// --- bodies and materials -------------------------------------------------------------------------

TEST(Bodies, FixedMassSurvivesTypeChanges) {
    World world;
    Body* ball = Ball(world, {0.f, 0.f});
    const float autoMass = ball->Mass();
    EXPECT_GT(autoMass, 0.f);
    // From here the mass is a set value rather than one worked out from the colliders. A static
    // body reports 0, but the set value must return when the body is dynamic again.
    ball->SetMass(1.f);
    EXPECT_FLOAT_EQ(ball->Mass(), 1.f);
    ball->SetType(BodyType::Static);
    EXPECT_FLOAT_EQ(ball->Mass(), 0.f);
    ball->SetType(BodyType::Dynamic);
    EXPECT_FLOAT_EQ(ball->Mass(), 1.f);
    ball->UseAutoMass();
    EXPECT_FLOAT_EQ(ball->Mass(), autoMass);
    ball->Colliders()[0]->SetRadius(60.f);  // automatic mass follows the area
    // Doubling the radius from 30 to 60 makes the area, and with it the mass, four times as large.
    EXPECT_NEAR(ball->Mass(), autoMass * 4.f, autoMass * 0.01f);
}

TEST(Bodies, GravityScaleAndKinematicVelocity) {
    World world;
    BodyDef floating;
    floating.gravityScale = 0.f;
    floating.velocity = {100.f, 0.f};
    Body* a = world.CreateBody(floating);
    a->CreateCollider(ColliderDef::Circle(10.f));
    BodyDef kinematic;
    kinematic.type = BodyType::Kinematic;
    kinematic.position = {500.f, 500.f};
    kinematic.angularVelocity = 90.f;
    Body* k = world.CreateBody(kinematic);
    k->CreateCollider(ColliderDef::Box({10.f, 10.f}));
    // One second in all: 100 units a second moves the floating body to x = 100, and 90 degrees a
    // second turns the kinematic one to 90. Neither may fall.
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
    }
    EXPECT_NEAR(a->Position().x, 100.f, 0.5f);
    EXPECT_NEAR(a->Position().y, 0.f, 1e-3f);
    EXPECT_NEAR(k->Rotation(), 90.f, 0.1f);
    EXPECT_NEAR(k->Position().y, 500.f, 1e-3f);
}

TEST(Bodies, AStillWorldMovesAgainOnceABodyMayMove) {
    // Steps of a world of static bodies are skipped; each way of getting a moving body must end that.
    struct Case {
        const char* name;
        // Returns the body that is expected to land, which differs between the cases.
        Body* (*move)(World&, Body& parked);
    };
    const Case cases[] = {
        {"parked ball made dynamic",
         [](World&, Body& parked) {
             parked.SetType(BodyType::Dynamic);
             return &parked;
         }},
        {"new ball", [](World& world, Body&) { return Ball(world, {300.f, 200.f}); }},
    };
    for (const Case& c : cases) {
        World world;
        Body* ground = Ground(world);
        BodyDef def;
        def.type = BodyType::Static;
        def.position = {0.f, 200.f};
        Body* parked = world.CreateBody(def);
        parked->CreateCollider(ColliderDef::Circle(30.f));
        Recorder onGround;
        onGround.Attach(ground->Colliders()[0].get());
        // Lets the world pass through steps with static bodies alone before the change is made.
        for (int i = 0; i < 20; ++i) {
            world.Step(kStep);
        }
        Body* ball = c.move(world, *parked);
        for (int i = 0; i < 100; ++i) {
            world.Step(kStep);
        }
        EXPECT_NEAR(ball->Position().y, 40.f, 2.f) << c.name;
        // The Enter must be reported too, so waking up has to restore contacts as well as
        // movement.
        EXPECT_EQ(onGround.Count(ContactPhase::Enter), 1) << c.name;
    }
}

TEST(Bodies, ResizedCircleKeepsItsContact) {
    World world;
    Body* ground = Ground(world);
    Body* ball = Ball(world, {0.f, 40.f});
    Recorder onGround;
    onGround.Attach(ground->Colliders()[0].get());
    world.Step(kStep);
    // The centre is still near 40, so the new radius reaches about 30 units into the ground. The
    // solver has to push the ball up to 10 + 60 = 70 without the contact ending in between.
    ball->Colliders()[0]->SetRadius(60.f);
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
    }
    EXPECT_EQ(onGround.Count(ContactPhase::Exit), 0);
    EXPECT_NEAR(ball->Position().y, 70.f, 2.f);  // pushed up to rest on its new radius
}

// Drops a ball from 300 and returns its highest upward speed within the next 60 steps, or 0 if it
// never moves up, since best starts at 0 and falling speeds are negative.
float ReboundSpeed(float bouncinessAtDrop, float bouncinessBeforeImpact) {
    World world;
    Ground(world);
    // The local pointer and the body's definition share one material, which is how the change
    // below can reach a body that already exists.
    auto material = std::make_shared<Physics::PhysicsMaterial>("ball", bouncinessAtDrop, 0.f);
    BodyDef def;
    def.position = {0.f, 300.f};
    def.material = material;
    Body* ball = world.CreateBody(def);
    ball->CreateCollider(ColliderDef::Circle(30.f));
    // Steps once in mid-air first, so the change comes after simulation has begun but well before
    // the impact.
    world.Step(kStep);
    material->SetBounciness(bouncinessBeforeImpact);
    float best = 0.f;
    for (int i = 0; i < 60; ++i) {
        world.Step(kStep);
        best = std::max(best, ball->Velocity().y);
    }
    return best;
}

TEST(Materials, BouncinessIsReadAtRunTime) {
    EXPECT_LT(ReboundSpeed(0.f, 0.f), 50.f);
    EXPECT_GT(ReboundSpeed(1.f, 1.f), 500.f);
    // Starts dead and turns elastic in flight: a value copied when the collider was made would
    // give the first result, not the second.
    EXPECT_GT(ReboundSpeed(0.f, 1.f), 500.f) << "a changed shared material must reach the collider";
}

TEST(Colliders, BadGeometryIsRefusedWithAnError) {
    struct Case {
        const char* name;
        ColliderDef def;
    };
    // A polygon may have at most eight corners in Box2D, an open chain needs two points for one
    // segment, and a loop needs three to enclose anything. The concave case is dented at (5, 2).
    const Case cases[] = {
        {"zero radius", ColliderDef::Circle(0.f)},
        {"flat box", ColliderDef::Box({10.f, 0.f})},
        {"concave polygon", ColliderDef::Polygon({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}})},
        {"collinear polygon", ColliderDef::Polygon({{0, 0}, {5, 0}, {10, 0}})},
        {"nine corners", ColliderDef::Polygon(Ring(50.f, 9, false))},
        {"one-point chain", ColliderDef::Chain({{0, 0}}, false)},
        {"two-point loop", ColliderDef::Chain({{0, 0}, {10, 0}}, true)},
    };
    World world;
    Body* body = world.CreateBody({});
    for (const Case& c : cases) {
        // A new capture for each case, so that an earlier case's message cannot satisfy the check.
        Core::LogCapture log;
        EXPECT_EQ(body->CreateCollider(c.def), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "Physics:")) << c.name;
    }
    // A refusal must leave nothing attached, and the body must still accept the valid square
    // below.
    EXPECT_TRUE(body->Colliders().empty());
    EXPECT_NE(body->CreateCollider(ColliderDef::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}})), nullptr);
}

}  // namespace
