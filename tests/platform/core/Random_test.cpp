#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

#include "platform/core/ScriptedRandom.h"

namespace Core {
namespace {

TEST(Random, SequenceIsPinnedPerSeed) {
    // Boards and records depend on these: a change of generator or seeding must show up here.
    Random zero(0);
    EXPECT_EQ(zero.NextUInt64(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(zero.NextUInt64(), 0xbf6e1f784956452aull);
    EXPECT_EQ(zero.NextUInt64(), 0x1a5f849d4933e6e0ull);
    Random r(42);
    EXPECT_EQ(r.NextUInt64(), 0x15780b2e0c2ec716ull);
    // Seeding again restarts the sequence from its first number.
    r.Seed(42);
    EXPECT_EQ(r.NextUInt64(), 0x15780b2e0c2ec716ull);
}

TEST(Random, IntRangeExcludesMax) {
    struct Case {
        int min, max;
    };
    // The full int range spans more values than an int can count, so the width has to be computed
    // in a wider or unsigned type. The last pairs test the top of the range and a wholly negative
    // one.
    constexpr Case cases[] = {{0, 1}, {0, 4}, {-3, 3}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {-10, -7}};
    Random r(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // Only ranges of up to six values are checked for full coverage; 400 draws can't cover the
        // wide one. With six values, the chance of missing a given one is (5/6)^400, and the fixed
        // seed settles the outcome.
        if (static_cast<long>(c.max) - c.min <= 6) {
            EXPECT_EQ(static_cast<long>(seen.size()), static_cast<long>(c.max) - c.min)
                << c.min << ".." << c.max;
        }
    }
}

// An empty or reversed int range gives min, unlike the float version, which accepts its bounds in
// either order.
TEST(Random, EmptyIntRangeReturnsMin) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
}

TEST(Random, FloatRangeIncludesBothBoundsInEitherOrder) {
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Range(-2.f, 0.5f);
        ASSERT_GE(v, -2.f);
        ASSERT_LE(v, 0.5f);
        const float w = r.Range(10.f, 1.f);
        ASSERT_GE(w, 1.f);
        ASSERT_LE(w, 10.f);
        const float u = r.Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, InsideUnitCircle) {
    Random r(11);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(r.InsideUnitCircle().sqrMagnitude(), 1.f);
    }
}

TEST(Random, InsideUnitCircleEndsForASourceThatNeverLandsInside) {
    // Value gives 1 and Range its low bound on each draw. InsideUnitCircle isn't overridden, so
    // the inherited version has to work with these constant numbers.
    struct Corner : IRandom {
        int Range(int min, int) override { return min; }
        float Range(float min, float) override { return min; }
        float Value() override { return 1.f; }
    } corner;
    // Redrawing until a point falls inside would never end here; the expected length of 1 shows a
    // result on the edge of the circle instead.
    const Vector2 p = corner.InsideUnitCircle();
    EXPECT_NEAR(p.magnitude(), 1.f, 1e-6f);
}

TEST(Randoms, RulesCanBeScriptedAndRestored) {
    // The test keeps its own pointer, so it can still ask for Pending after handing the source
    // over.
    auto scripted = std::make_shared<ScriptedRandom>();
    scripted->PushInt(4).PushFloat(0.25f);
    Randoms::SetRules(scripted);
    EXPECT_EQ(Randoms::Rules().Range(0, 10), 4);
    EXPECT_EQ(Randoms::Rules().Range(0.f, 1.f), 0.25f);
    EXPECT_EQ(scripted->Pending(), 0u);
    Randoms::SetRules(nullptr);
    EXPECT_NE(&Randoms::Rules(), scripted.get());
}

TEST(Randoms, SeedGivesReproducibleAndSeparateSources) {
    Randoms::Seed(99);
    Random expected(99);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Randoms::Rules().Range(0, 1000000), expected.Range(0, 1000000));
    }
    // Starts again, because the loop has moved the rules source on by five draws. With the same
    // seed, the first rule draw and the first cosmetic draw must still differ.
    Randoms::Seed(99);
    const int rule = Randoms::Rules().Range(0, 1000000);
    const int cosmetic = Randoms::Cosmetic().Range(0, 1000000);
    EXPECT_NE(rule, cosmetic);
    Randoms::SetCosmetic(nullptr);
    Randoms::SetRules(nullptr);
}

TEST(ScriptedRandom, QueuesPerDrawKindThenFallsBack) {
    ScriptedRandom s;
    // Each kind of draw has its own queue, so the order between kinds doesn't matter; within the
    // ints, 3 comes before -1.
    s.PushInt(3).PushInt(-1).PushValue(0.75f).PushPoint({0.5f, 0});
    EXPECT_EQ(s.Range(0.f, 9.f), 0.f);  // no float queued: the low bound
    EXPECT_EQ(s.Range(0, 2), 3);        // queued values come back as they stand
    EXPECT_EQ(s.Range(0, 2), -1);
    EXPECT_EQ(s.Range(5, 9), 5);
    EXPECT_EQ(s.Value(), 0.75f);
    EXPECT_EQ(s.InsideUnitCircle(), Vector2(0.5f, 0));
    EXPECT_EQ(s.Pending(), 0u);
    // Two draws found their queue empty: the float at the start and the third int, which gave its
    // low bound 5.
    EXPECT_EQ(s.Unscripted(), 2);

    // With a fallback, a draw from an empty queue goes to that source and matches a generator of
    // the same seed.
    ScriptedRandom withFallback(std::make_shared<Random>(5));
    Random same(5);
    EXPECT_EQ(withFallback.Range(0, 1000), same.Range(0, 1000));
}

}  // namespace
}  // namespace Core
