/*
 * Builds keyframe curves and evaluates them. Both key constructors sort and AddKey inserts in
 * place, so keys_ stays ordered by time, which the binary search in Evaluate depends on. Linear,
 * EaseInOut and FromJson only prepare keys and hand them to a constructor.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Tween {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both inner tangents equal the chord's slope, which makes the cubic collapse to a line: (0,
    // 0) to (2, 1) gives 0.5. The outer tangents stay 0 because Evaluate does not read them. Equal
    // times would divide by zero, hence the 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time keep their given order; that order decides the values on
    // either side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // upper_bound places the new key after existing ones of the same time, matching the order Sort
    // keeps.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0.f;
    }
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // Finds the first key later than t; with t strictly between the end times it has a neighbour
    // on its left. With keys at 0, 1, 1 and 2, t = 1 starts from the second key at 1.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.f) {
        return b.value;
    }
    // Cubic Hermite on the unit interval; tangents are slopes per unit of time, hence the dt factor.
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // For EaseInOut(0, 0, 1, 1) at t = 0.25 the tangent terms vanish and h01 = -2 * 0.015625 + 3 *
    // 0.0625 = 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& keys) {
    if (!keys.is_array()) {
        throw std::invalid_argument("animation curve: expected an array of keys");
    }
    std::vector<Keyframe> out;
    for (const auto& k : keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            throw std::invalid_argument("animation curve: a key is [time, value] or [time, value, in, out]");
        }
        Keyframe key(k[0].get<float>(), k[1].get<float>());
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        out.push_back(key);
    }
    return AnimationCurve(std::move(out));
}

}  // namespace Tween
