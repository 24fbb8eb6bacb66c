#pragma once
// AnimationCurve: a value over time given by keyframes with tangents, evaluated by cubic Hermite segments
// between neighbouring keys. Before the first key it holds the first value, after the last the last.
// Used as a tween ease (time and value over [0, 1]) and by any code that needs a shaped curve.

#include <initializer_list>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tween {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key

    Keyframe() = default;
    Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A smooth step from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;

    // Adds a key (kept sorted); returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // Template fields: an array of keys [time, value] or [time, value, inTangent, outTangent]; throws
    // std::invalid_argument on any other shape.
    static AnimationCurve FromJson(const nlohmann::json& keys);

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace Tween
