#pragma once
// Handles to tweens and sequences. A handle is a weak, copyable view: the tween belongs to the tween
// manager (or to the sequence it was added to) and lives until it completes or is killed; after that a
// handle answers IsActive() false and every call on it does nothing.
//
// Sections: Handle (queries, kill, pause, await) | Fluent (settings shared by tweeners and sequences) |
// Tweener | Sequence.
//
// Time: tweens run on the main loop's game time, in the update phase (order Manager::kUpdateOrder). A
// tween made during a frame starts counting from that frame's time, so a 0.5 s tween made at t reaches
// its end value in the first frame whose game time is t + 0.5 s.
// Settings are meant for a tween that has not started yet (the frame it was made in).

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace Scene {
class GameObject;
class Object;
}  // namespace Scene

namespace Tween {

namespace detail {
class Node;
}

class Handle {
public:
    Handle() = default;  // empty: not active

    // Alive: neither completed nor killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Reached its end (a completed tween is also no longer active).
    bool IsComplete() const;
    // Seconds played inside its loops (the delay not counted).
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;

    // Ends the tween. complete = true first jumps to its end values (the end of the current loop for
    // endless loops) and runs its on-complete; callbacks inserted into a sequence along the way are
    // skipped. Then whoever awaits it resumes. Idempotent.
    void Kill(bool complete = false) const;
    // Kill(true).
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    // co_await handle: resumes when the tween completes or is killed (quietly either way).
    struct Awaiter {
        std::shared_ptr<detail::Node> node;
        std::coroutine_handle<> waiting;
        explicit Awaiter(std::shared_ptr<detail::Node> n) : node(std::move(n)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter();
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const;

    // Completes when the tween completes or is killed. A cancelled token kills the tween where it stands
    // (no jump to the end, no on-complete) and the task completes quietly, without OperationCanceled.
    Async::Task<> AwaitForCompletion(Async::CancellationToken token = {}) const;

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Lock() == b.Lock(); }

    // Internal: the node (nullptr once gone).
    std::shared_ptr<detail::Node> Lock() const { return node_.lock(); }

protected:
    explicit Handle(std::weak_ptr<detail::Node> node) : node_(std::move(node)) {}
    std::weak_ptr<detail::Node> node_;
};

// Settings common to tweeners and sequences; each returns the handle for chaining.
template <class Self>
class Fluent : public Handle {
public:
    // Seconds before it starts (start values are read when the delay is over).
    Self& SetDelay(float seconds);
    // loops: count, or kInfiniteLoops (-1) for forever; 0 counts as 1. Endless loops are not allowed
    // inside a sequence (they count as 1 there).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Ids for Tween::Kill: a text, or any object's address.
    Self& SetId(std::string id);
    Self& SetId(const char* id) { return SetId(std::string(id)); }
    Self& SetId(const void* idObject);
    // The target for Tween::Kill(target). A scene object as target is also watched: when it is gone the
    // tween stops quietly.
    Self& SetTarget(const void* target);
    Self& SetTarget(Scene::Object* target);
    // Dies with the object: when it is destroyed the tween is killed (without completion).
    Self& SetLink(Scene::GameObject& object);
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    Self& Pause() {
        Handle::Pause();
        return self();
    }
    Self& Play() {
        Handle::Play();
        return self();
    }

protected:
    using Handle::Handle;
    Self& self() { return static_cast<Self&>(*this); }
};

// One value tweened over time.
class Tweener : public Fluent<Tweener> {
public:
    Tweener() = default;
    explicit Tweener(std::weak_ptr<detail::Node> node) : Fluent(std::move(node)) {}

    // overshoot is used by the back eases.
    Tweener& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Eases by the curve over [0, 1] (its value at 1 need not be 1).
    Tweener& SetEase(AnimationCurve curve);
    // The end value is an offset from the start value (read when the tween starts).
    Tweener& SetRelative(bool relative = true);
    // Turns it around: from the given end value to the current value, and shows the given value now.
    Tweener& From();
};

// A timeline of tweens, intervals and callbacks. A tween added to a sequence is driven by it (its own
// delay and loops count inside the sequence) and dies with it; killing by target or id reaches only
// top-level tweens, not the ones inside a sequence.
class Sequence : public Fluent<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::Node> node) : Fluent(std::move(node)) {}

    // At the end of the sequence so far.
    Sequence& Append(const Handle& tween);
    // At the start of the last tween, interval or callback added.
    Sequence& Join(const Handle& tween);
    // At a time (seconds) from the sequence's start; the sequence grows to hold it.
    Sequence& Insert(float atSeconds, const Handle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

}  // namespace Tween

namespace Tween {
extern template class Fluent<Tweener>;
extern template class Fluent<Sequence>;
}  // namespace Tween
