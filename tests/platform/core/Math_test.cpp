/*
 * Checks the math types against values worked out by hand: scalar helpers, vectors, rotations,
 * colours and rectangles. Rows of a table hold a label or an input next to the expected result,
 * and the label or input is printed on failure. Much of the weight is on edges, such as empty
 * ranges, zero vectors, halves, values out of range and overshoot, where callers depend on a
 * definite answer and not on an error. Computed floats are compared with a tolerance where
 * rounding may differ.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace Core {
namespace {

TEST(Mathf, Helpers) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // InverseLerp gives (12.5 - 10) / (20 - 10) = 0.25, and 0.75 with the ends swapped; equal ends
    // give 0 where the formula would divide by zero. Repeat wraps into the range from 0 up to the
    // length, so -1 becomes 2. PingPong turns back at 3, so 4 reads 6 - 4 = 2. Sign counts zero as
    // positive.
    const Case cases[] = {
        {"Clamp below", Mathf::Clamp(-1.f, 0.f, 2.f), 0.f},
        {"Clamp01 above", Mathf::Clamp01(1.5f), 1.f},
        {"Lerp clamps t", Mathf::Lerp(2.f, 4.f, 2.f), 4.f},
        {"LerpUnclamped", Mathf::LerpUnclamped(2.f, 4.f, 2.f), 6.f},
        {"InverseLerp", Mathf::InverseLerp(10.f, 20.f, 12.5f), 0.25f},
        {"InverseLerp reversed", Mathf::InverseLerp(20.f, 10.f, 12.5f), 0.75f},
        {"InverseLerp empty", Mathf::InverseLerp(3.f, 3.f, 7.f), 0.f},
        {"MoveTowards step", Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f},
        {"MoveTowards down", Mathf::MoveTowards(0.f, -10.f, 3.f), -3.f},
        {"MoveTowards no overshoot", Mathf::MoveTowards(9.f, 10.f, 3.f), 10.f},
        {"Repeat", Mathf::Repeat(7.f, 3.f), 1.f},
        {"Repeat negative", Mathf::Repeat(-1.f, 3.f), 2.f},
        {"PingPong up", Mathf::PingPong(1.f, 3.f), 1.f},
        {"PingPong back", Mathf::PingPong(4.f, 3.f), 2.f},
        {"Sign zero", Mathf::Sign(0.f), 1.f},
        {"Sign negative", Mathf::Sign(-0.5f), -1.f},
        {"Deg2Rad", 180.f * Mathf::Deg2Rad, Mathf::PI},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
    }
    // Integers get their own table, as they must match exactly and not within a float tolerance.
    struct IntCase {
        const char* what;
        int actual, expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN and 3e9 don't fit an
    // int, and a plain C++ cast has no defined result for them, so the helpers must give the fixed
    // value INT32_MIN.
    const IntCase ints[] = {
        {"RoundToInt half to even", Mathf::RoundToInt(2.5f), 2},
        {"RoundToInt half to even up", Mathf::RoundToInt(3.5f), 4},
        {"RoundToInt negative", Mathf::RoundToInt(-1.6f), -2},
        {"FloorToInt negative", Mathf::FloorToInt(-0.5f), -1},
        {"CeilToInt", Mathf::CeilToInt(1.01f), 2},
        {"Clamp int", Mathf::Clamp(12, 0, 10), 10},
        {"RoundToInt NaN", Mathf::RoundToInt(NAN), INT32_MIN},
        {"FloorToInt too big", Mathf::FloorToInt(3e9f), INT32_MIN},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the size of the values: a gap of 0.5 passes at a million, while
    // 0.001 is too much next to 1.
    EXPECT_TRUE(Mathf::Approximately(1000000.f, 1000000.5f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
}

TEST(Vector, Operations) {
    const Vector2 a{3, 4};
    EXPECT_FLOAT_EQ(a.magnitude(), 5.f);
    EXPECT_EQ(a.normalized(), Vector2(0.6f, 0.8f));
    // A zero vector has no direction; it stays zero instead of turning into NaN through a division
    // by its length.
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2::Dot(a, {1, 2}), 11.f);
    EXPECT_FLOAT_EQ(Vector2::Distance(a, {0, 0}), 5.f);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 0.5f), Vector2(5, 10));
    // The factor is clamped to 1, so the result stops at the end point.
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 3.f), Vector2(10, 20));
    // The distance to the target is 5, so a step of 2.5 covers half of both components. The longer
    // step below lands on the target itself.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, a, 2.5f), Vector2(1.5f, 2.f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, a, 9.f), a);
    EXPECT_EQ(a * 2.f - Vector2(1, 1), Vector2(5, 7));
    EXPECT_FALSE(a == Vector2(3, 4.001f));

    const Vector3 x = Vector3::right(), y = Vector3::up();
    // Fixes the handedness: right cross up is forward. Swapping the arguments would flip the sign.
    EXPECT_EQ(Vector3::Cross(x, y), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.f);
    // The differences are 0, 3 and 4, which gives 5.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.f);
    EXPECT_EQ(Vector3(0, 0, 2).normalized(), Vector3::forward());
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 10, 0}, 4.f), Vector3(0, 4, 0));

    // The game moves between 2D and 3D freely: z is dropped or zero.
    const Vector3 widened = Vector2(1, 2);
    const Vector2 narrowed = Vector3(1, 2, 9);
    EXPECT_EQ(widened, Vector3(1, 2, 0));
    EXPECT_EQ(narrowed, Vector2(1, 2));
    EXPECT_EQ(Vector2(Vector2Int(2, -3) + Vector2Int(1, 1)), Vector2(3, -2));
}

TEST(Quaternion, EulerRotatesAndReadsBack) {
    // These three rows pin the direction of a positive quarter turn about each axis: right goes to
    // up about z, forward to right about y, and up to forward about x.
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
    // z is applied before x: rotate right about z to up, then about x to forward.
    EXPECT_EQ(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
    const Quaternion q = Quaternion::Euler(0, 0, 30);
    // The inverse undoes the rotation, so the product must leave a vector as it was.
    EXPECT_EQ((q.Inverse() * q) * Vector3(1, 2, 3), Vector3(1, 2, 3));

    struct Case {
        Vector3 in, out;
    };
    // Angles read back between 0 and 360: -90 comes back as 270, 450 as 90 and -30 as 330. Code
    // that compares them with negative angles has to allow for that.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 450}, {0, 0, 90}},
        {{-30, 45, 0}, {330, 45, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 1e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.z, c.out.z, 1e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

TEST(Color, ParseAndHex) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Accepted text is a hash with six or eight hex digits in either case; six digits mean full
    // alpha. A missing hash, a wrong digit count or a letter outside the hex range gives no value.
    const Case cases[] = {
        {"#FF8000", true, {1, 128 / 255.f, 0, 1}},
        {"#ff800080", true, {1, 128 / 255.f, 0, 128 / 255.f}},
        {"#000000", true, {0, 0, 0, 1}},
        {"FF8000", false, {}},
        {"#FF800", false, {}},
        {"#GG8000", false, {}},
        {"#FF80001", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = Color::Parse(c.text);
        // An assertion rather than an expectation, because the dereference below needs a value to
        // be there.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*parsed, c.color) << c.text;
        }
    }
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "#FF8000FF");
    // Channels are clamped to 0..1 before conversion: 2 becomes FF and -1 becomes 00. 0.2 * 255 =
    // 51 is 33 in hex.
    EXPECT_EQ(Color(2, -1, 0.2f, 0).ToHex(), "#FF003300");
    EXPECT_EQ(Color::Parse("#12AbEf7C")->ToHex(), "#12ABEF7C");
}

TEST(Rect, EdgesAndContains) {
    // The fields are x, y, width and height, so the right edge is 10 + 30 = 40 and the top value
    // of y is 20 + 40 = 60. Leaving the maximum edges out means that rectangles side by side don't
    // both claim a point on their shared edge.
    const Rect r{10, 20, 30, 40};
    EXPECT_FLOAT_EQ(r.xMax(), 40.f);
    EXPECT_FLOAT_EQ(r.yMax(), 60.f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));   // min edges inside
    EXPECT_FALSE(r.Contains({40, 30}));  // max edges outside
    EXPECT_FALSE(r.Contains({25, 60}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
}

}  // namespace
}  // namespace Core
