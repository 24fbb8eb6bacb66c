/*
 * Implements the larger functions of the scalar, vector, quaternion and colour types. They keep no
 * state, so each result depends on the arguments alone. Simple helpers carry the others: the
 * vector Lerps clamp t and pass on to LerpUnclamped, while PingPong and eulerAngles wrap their
 * values with Repeat.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cstdio>

namespace Core {

// ---------------------------------------------------------------------------------------------- Mathf

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger operand, about 0.001 at 1000. Near zero the term with
    // Epsilon takes over, which lets 0 match 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and rounding drift. A negative maxDelta fails
    // this test and moves away from the target: 2 towards 5 by -1 gives 1.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    // For t = -1 and length 3 the floor is -1, giving -1 + 3 = 2. The clamp catches rounding
    // errors, though the result can then equal length. A length of 0 gives NaN.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
    // One period is up and down again: with length 3, t = 4 stays 4 in [0, 6) and returns 3 - |4 -
    // 3| = 2.
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

// -------------------------------------------------------------------------------------------- Vector2

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    // The threshold avoids dividing by a length near zero; a NaN length also ends up as zero().
    return m > 1e-5f ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d = target - current;
    const float sq = d.sqrMagnitude();
    // A zero distance must leave here, before the division below. The sign check is needed because
    // squaring would make a step of -2 look like 2; negative steps move away from the target.
    if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0) to (3, 4) with step 1, sq is 25 and the result is (0.6, 0.8).
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

// -------------------------------------------------------------------------------------------- Vector3

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sq = d.sqrMagnitude();
    // Same order of tests as in Vector2::MoveTowards, for the same reasons.
    if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

// ----------------------------------------------------------------------------------------- Quaternion

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    auto axis = [](float deg, int which) {
        // Quaternions hold the half angle: 90 degrees about x gives x = w = 0.7071.
        const float h = deg * Mathf::Deg2Rad * 0.5f;
        Quaternion q{0, 0, 0, std::cos(h)};
        (which == 0 ? q.x : which == 1 ? q.y : q.z) = std::sin(h);
        return q;
    };
    // z first, then x, then y: q = qy * qx * qz.
    return axis(yDeg, 1) * axis(xDeg, 0) * axis(zDeg, 2);
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz; m12 = -sin(x).
    const float m00 = 1 - 2 * (y * y + z * z);
    const float m02 = 2 * (x * z + y * w);
    const float m10 = 2 * (x * y + z * w);
    const float m11 = 1 - 2 * (x * x + z * z);
    const float m12 = 2 * (y * z - x * w);
    const float m20 = 2 * (x * z - y * w);
    const float m22 = 1 - 2 * (x * x + y * y);
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sx = Mathf::Clamp(-m12, -1.f, 1.f);
    float ex = std::asin(sx), ey, ez;
    // Both atan2 pairs carry a factor cos(x), which cancels while it is clearly positive. Beyond
    // about 89.2 degrees it is so small that rounding noise would decide y and z.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all on y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    auto wrap = [](float rad) {
        const float deg = Mathf::Repeat(rad * Mathf::Rad2Deg, 360.f);
        // Repeat can return 360 itself: a tiny negative angle plus 360 rounds to 360 in a float.
        // Mapping it to 0 keeps the range half open.
        return deg >= 360.f ? 0.f : deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// The order of the factors matters, as rotations in general do not commute.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z).
    const Vector3 u{q.x, q.y, q.z};
    // Rotates without building a matrix, for a unit q. With 90 degrees about z and v = (1, 0, 0),
    // t is (0, 1.414, 0) and the sum is (0, 1, 0).
    const Vector3 t = 2.f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// ---------------------------------------------------------------------------------------------- Color

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    // The length is tested first, so text[0] is not read from an empty text. Both lengths leave an
    // even number of digits, which keeps i + 1 in range below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 and keeps that value when only six digits follow.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        c[k] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::string Color::ToHex() const {
    auto byte = [](float v) {
        // NaN passes through Clamp01 because both of its comparisons are false, so it is caught
        // here and printed as 00. 0.5 becomes 127.5, rounds to 128 and prints as 80.
        return std::isnan(v) ? 0u : static_cast<unsigned>(std::lround(Mathf::Clamp01(v) * 255.f));
    };
    // Room for '#', eight digits and the terminating null.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    // Only t is clamped; components outside [0, 1] stay as they are.
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Core
