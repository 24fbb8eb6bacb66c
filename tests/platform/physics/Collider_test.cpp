/*
 * Casts a ball's collider against stacked boxes and checks which bodies are hit, in what order,
 * and the geometry reported. The cast fills the caller's buffer nearest first and returns the
 * number of hits, so the buffer size limits the result. Colliders of the casting body are skipped,
 * and a layer mask takes the place of the world's collision matrix.
 */
#include "platform/physics/Collider.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace {

using Core::Vector2;
using Physics::Body;
using Physics::BodyDef;
using Physics::BodyType;
using Physics::CastHit;
using Physics::ColliderDef;
using Physics::ContactFilter;
using Physics::World;

// A released ball above three static boxes on layers 1, 2, 3 (tops at y = 0, -100, -200), all at x = 0,
// and a box of the ball's own body just below it.
struct Scene {
    World world;
    Body* ball = nullptr;
    std::array<Body*, 3> boxes{};

    Scene() {
        for (int i = 0; i < 3; ++i) {
            BodyDef def;
            def.type = BodyType::Static;
            def.position = {0.f, -10.f - 100.f * static_cast<float>(i)};
            boxes[i] = world.CreateBody(def);
            boxes[i]->CreateCollider(ColliderDef::Box({40.f, 20.f}))->SetLayer(i + 1);
        }
        BodyDef def;
        def.type = BodyType::Kinematic;
        def.position = {0.f, 100.f};  // bottom of the ball at 70: 70 above the first top
        ball = world.CreateBody(def);
        ball->CreateCollider(ColliderDef::Circle(30.f));
        // Spans y = 55 to 65, just under the ball's bottom at 70. A cast that didn't skip its own
        // body would report this box at distance 5.
        ball->CreateCollider(ColliderDef::Box({10.f, 10.f}, {0.f, -40.f}));  // own collider in the way
    }
};

TEST(ColliderCast, FindsTheNearestHitsWithinTheDistanceThroughTheFilter) {
    struct Case {
        const char* name;
        Vector2 direction;
        float distance;
        ContactFilter filter;
        size_t capacity;
        std::vector<int> expectedBoxes;  // nearest first
        float firstDistance;
    };
    // From the ball's bottom at 70, the tops at 0, -100 and -200 lie 70, 170 and 270 away. Mask 1u
    // << 3 selects layer 3, which is box index 2. firstDistance isn't read where no hit is
    // expected.
    const Case cases[] = {
        {"short of the first box", {0.f, -1.f}, 60.f, {}, 5, {}, 0.f},
        {"reaches the first box", {0.f, -1.f}, 80.f, {}, 5, {0}, 70.f},
        {"direction is normalised", {0.f, -50.f}, 80.f, {}, 5, {0}, 70.f},
        {"all three, nearest first", {0.f, -1.f}, 400.f, {}, 5, {0, 1, 2}, 70.f},
        {"up to n hits", {0.f, -1.f}, 400.f, {}, 2, {0, 1}, 70.f},
        {"layer mask skips the first two", {0.f, -1.f}, 400.f, ContactFilter::Mask(1u << 3), 5, {2}, 270.f},
        {"wrong way", {0.f, 1.f}, 400.f, {}, 5, {}, 0.f},
    };
    for (const Case& c : cases) {
        Scene scene;
        std::vector<CastHit> hits(c.capacity);
        const int n = scene.ball->Colliders()[0]->Cast(c.direction, hits, c.distance, c.filter);
        ASSERT_EQ(n, static_cast<int>(c.expectedBoxes.size())) << c.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(hits[i].body, scene.boxes[c.expectedBoxes[i]]) << c.name << " hit " << i;
        }
        if (n > 0) {
            EXPECT_NEAR(hits[0].distance, c.firstDistance, 1.f) << c.name;
            // For a hit at 70 in a cast of 80 the fraction is 0.875.
            EXPECT_NEAR(hits[0].fraction, c.firstDistance / c.distance, 0.02f) << c.name;
            EXPECT_NEAR(hits[0].normal.y, 1.f, 1e-3f) << c.name;
            EXPECT_NEAR(hits[0].point.y, hits[0].body->Position().y + 10.f, 1.f) << c.name;
            // The centroid is the ball's centre at the moment of contact: 100 - 70 = 30, one
            // radius above the first top.
            EXPECT_NEAR(hits[0].centroid.y, 100.f - c.firstDistance, 1.f) << c.name;
        }
    }
}

TEST(ColliderCast, OverlapCountsAtDistanceZeroAndCollisionMatrixAppliesWithoutAMask) {
    Scene scene;
    scene.ball->SetPosition({0.f, 20.f});  // the ball's bottom is 10 into the first box
    std::array<CastHit, 4> hits{};
    // Only the first box counts; the second top is 90 below the ball's bottom, far beyond the cast
    // of 0.5.
    ASSERT_EQ(scene.ball->Colliders()[0]->Cast({0.f, -1.f}, hits, 0.5f), 1);
    EXPECT_EQ(hits[0].body, scene.boxes[0]);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.f);

    scene.world.GetLayers().SetCollision(0, 1, false);
    EXPECT_EQ(scene.ball->Colliders()[0]->Cast({0.f, -1.f}, hits, 0.5f), 0);
    EXPECT_EQ(scene.ball->Colliders()[0]->Cast({0.f, -1.f}, hits, 0.5f, ContactFilter::Mask(1u << 1)), 1);
}

}  // namespace
