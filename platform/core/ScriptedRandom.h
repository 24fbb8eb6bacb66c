// ScriptedRandom: a test double for IRandom that returns queued values, so a test decides each draw.
#pragma once

#include <deque>
#include <memory>
#include <utility>

#include "platform/core/Random.h"

namespace Core {

/// Each kind of draw pops its own queue, oldest first. A queued value is returned as it stands, even
/// outside the asked range (the test chose it). With an empty queue the draw goes to the fallback
/// source if one was given, else returns the low bound (ints, floats), 0 (Value) or (0, 0) (circle).
class ScriptedRandom : public IRandom {
public:
    explicit ScriptedRandom(std::shared_ptr<IRandom> fallback = nullptr) : fallback_(std::move(fallback)) {}

    /// Queues results of Range(int, int).
    ScriptedRandom& PushInt(int v) {
        ints_.push_back(v);
        return *this;
    }
    /// Queues results of Range(float, float).
    ScriptedRandom& PushFloat(float v) {
        floats_.push_back(v);
        return *this;
    }
    /// Queues results of Value().
    ScriptedRandom& PushValue(float v) {
        values_.push_back(v);
        return *this;
    }
    /// Queues results of InsideUnitCircle().
    ScriptedRandom& PushPoint(Vector2 v) {
        points_.push_back(v);
        return *this;
    }

    /// Draws not yet taken, of all kinds (a test checks it is 0 at the end).
    size_t Pending() const { return ints_.size() + floats_.size() + values_.size() + points_.size(); }
    /// Draws answered without a queued value.
    int Unscripted() const { return unscripted_; }

    int Range(int minInclusive, int maxExclusive) override {
        if (!ints_.empty()) {
            return Pop(ints_);
        }
        ++unscripted_;
        return fallback_ ? fallback_->Range(minInclusive, maxExclusive) : minInclusive;
    }
    float Range(float minInclusive, float maxInclusive) override {
        if (!floats_.empty()) {
            return Pop(floats_);
        }
        ++unscripted_;
        return fallback_ ? fallback_->Range(minInclusive, maxInclusive) : minInclusive;
    }
    float Value() override {
        if (!values_.empty()) {
            return Pop(values_);
        }
        ++unscripted_;
        return fallback_ ? fallback_->Value() : 0.f;
    }
    Vector2 InsideUnitCircle() override {
        if (!points_.empty()) {
            return Pop(points_);
        }
        ++unscripted_;
        return fallback_ ? fallback_->InsideUnitCircle() : Vector2{};
    }

private:
    template <class T>
    static T Pop(std::deque<T>& q) {
        T v = q.front();
        q.pop_front();
        return v;
    }

    std::shared_ptr<IRandom> fallback_;
    std::deque<int> ints_;
    std::deque<float> floats_;
    std::deque<float> values_;
    std::deque<Vector2> points_;
    int unscripted_ = 0;
};

}  // namespace Core
