#pragma once
// Internal: the nodes behind tween handles. A node is either a tweener (one value over time) or a
// sequence (a timeline of nodes and callbacks). Positions are whole microseconds of game time, so times
// add up exactly on the virtual clock.
//
// Seek(p) is the one way time moves: p is the time since the node was placed (its delay included); the
// node applies its values for p and fires what it crosses. A sequence seeks its children in its own
// timeline; the manager seeks top-level nodes by the frame's game delta.

#include <algorithm>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace Tween::detail {

inline constexpr int64_t kForever = std::numeric_limits<int64_t>::max() / 4;

int64_t SecondsToUs(float seconds);

class Node : public std::enable_shared_from_this<Node> {
public:
    virtual ~Node() = default;

    // Settings --------------------------------------------------------------------------------------
    int64_t delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::string id;
    const void* idObject = nullptr;
    const void* target = nullptr;
    Scene::Ref<Scene::Object> targetRef;  // checked before values are written, when set
    bool hasTargetRef = false;
    Scene::ObjectRef link;  // the node dies with this object, when set
    bool hasLink = false;
    std::function<void()> onStart, onUpdate, onComplete;

    // State -----------------------------------------------------------------------------------------
    bool paused = false;
    bool killed = false;
    bool nested = false;  // driven by a sequence, not by the manager
    bool started = false;
    bool completed = false;
    int64_t played = 0;     // top level: game time played so far
    int64_t lastNow = 0;    // top level: game clock at the last tick
    int64_t position = -1;  // last seek position (-1: never sought)
    int64_t elapsed = 0;    // last elapsed time inside the loops
    std::vector<std::coroutine_handle<>*> waiters;

    int64_t duration = 0;  // one loop, without the delay

    // Length of one loop, without the delay. Plain, not virtual: every seek asks it several times.
    int64_t LoopDuration() const { return duration; }
    // Delay plus every loop; kForever for endless loops.
    int64_t TotalDuration() const {
        const int64_t loopsDuration = LoopsDuration();
        return loopsDuration >= kForever ? kForever : delay + loopsDuration;
    }
    int64_t LoopsDuration() const {
        if (loops < 0) {
            return duration > 0 ? kForever : 0;
        }
        return duration * std::max(loops, 1);
    }

    // Moves to position p; returns true when this seek completed the node.
    bool Seek(int64_t p, bool fireInserted);
    // Seek for a caller that has just seen Gone() false: the manager's tick and a completing kill ask
    // it anyway, and the check costs two slot lookups on every tick.
    bool SeekAlive(int64_t p, bool fireInserted);
    // True when the target or the linked object no longer exists.
    bool Gone() const { return (hasTargetRef && !targetRef.IsAlive()) || (hasLink && !link.IsAlive()); }
    virtual void KillChildren() {}

private:
    bool SeekTo(int64_t p, bool fireInserted);

protected:
    // Captures start values (first time the node starts, after its delay).
    virtual void Startup() {}
    virtual void GotoElapsed(int64_t from, int64_t to, bool fireInserted) = 0;
};

// One value over time: progress 0..1 of each loop, eased, applied by the subclass.
class TweenerNode : public Node {
public:
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    std::optional<AnimationCurve> curve;
    bool relative = false;

    // Turns the tween into one from its given value to the current one, and shows the given value now.
    virtual void MakeFrom() {}

protected:
    void GotoElapsed(int64_t from, int64_t to, bool fireInserted) override;
    float Eased(float t) const { return curve ? curve->Evaluate(t) : Evaluate(ease, t, overshoot); }
    // t: raw progress in the loop (after yoyo); loopIndex: completed loops before this one.
    virtual void Apply(float t, int loopIndex) = 0;
};

template <class T>
struct Lerp {
    static T At(const T& a, const T& change, float e) { return a + change * e; }
};
template <>
struct Lerp<int> {
    static int At(int a, int change, float e) {
        return a + static_cast<int>(std::lround(static_cast<double>(change) * e));
    }
};
template <>
struct Lerp<Core::Color> {
    static Core::Color At(const Core::Color& a, const Core::Color& c, float e) {
        return {a.r + c.r * e, a.g + c.g * e, a.b + c.b * e, a.a + c.a * e};
    }
};

inline Core::Color operator-(const Core::Color& a, const Core::Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Core::Color operator+(const Core::Color& a, const Core::Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
class ValueTweener : public TweenerNode {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};
    std::optional<RotateMode> rotate;  // Euler angles: how to turn

    void MakeFrom() override {
        from_ = endValue;
        endValue = getter();
        setter(*from_);
    }

protected:
    void Startup() override {
        start_ = from_ ? *from_ : getter();
        const T end = relative ? start_ + endValue : endValue;
        change_ = end - start_;
        if constexpr (std::is_same_v<T, Core::Vector3>) {
            if (rotate == RotateMode::Fast && !relative) {
                change_ = {Shortest(change_.x), Shortest(change_.y), Shortest(change_.z)};
            }
        }
    }
    void Apply(float t, int loopIndex) override {
        const float e = Eased(t);
        T base = start_;
        if (loopType == LoopType::Incremental && loopIndex > 0) {
            base = Lerp<T>::At(start_, change_, static_cast<float>(loopIndex));
        }
        setter(Lerp<T>::At(base, change_, e));
    }

private:
    static float Shortest(float d) {
        d = std::fmod(d, 360.f);
        if (d > 180.f) {
            d -= 360.f;
        } else if (d < -180.f) {
            d += 360.f;
        }
        return d;
    }
    std::optional<T> from_;
    T start_{};
    T change_{};
};

// Offsets from the start value along equal-time segments (punch and shake). The last offset is zero,
// so the tween ends exactly on its start value.
class OffsetsTweener : public TweenerNode {
public:
    std::function<Core::Vector3()> getter;
    std::function<void(const Core::Vector3&)> setter;
    std::vector<Core::Vector3> offsets;  // reached at the ends of equal segments, starting from zero

protected:
    void Startup() override { start_ = getter(); }
    void Apply(float t, int loopIndex) override;

private:
    Core::Vector3 start_;
};

// A Catmull-Rom path from the value at start through the waypoints, at an even speed.
class PathTweener : public TweenerNode {
public:
    std::function<Core::Vector3()> getter;
    std::function<void(const Core::Vector3&)> setter;
    std::vector<Core::Vector3> waypoints;
    int resolution = 10;

protected:
    void Startup() override;
    void Apply(float t, int loopIndex) override;

private:
    Core::Vector3 PointAt(size_t segment, float u) const;
    std::vector<Core::Vector3> points_;  // start, then the waypoints
    std::vector<float> lengths_;         // cumulative length at each sample
    int samplesPerSegment_ = 10;
};

class SequenceNode : public Node {
public:
    struct Entry {
        int64_t at = 0;
        std::shared_ptr<Node> child;     // or
        std::function<void()> callback;  // a callback at that time
    };
    std::vector<Entry> entries;
    int64_t lastStart = 0;

    void KillChildren() override;

protected:
    void GotoElapsed(int64_t from, int64_t to, bool fireInserted) override;

private:
    // Moves the timeline from one time to another (-1: before everything, for a fresh pass).
    void Move(int64_t from, int64_t to, bool fireInserted);
    int64_t timeline_ = -1;
    int64_t loop_ = 0;
};

// Ends a node: completes it first when asked, marks it killed and resumes whoever awaits it.
void Kill(const std::shared_ptr<Node>& node, bool complete);

}  // namespace Tween::detail
