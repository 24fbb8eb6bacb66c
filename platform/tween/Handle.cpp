/*
 * Implements tween handles as weak views of a node that others own. Queries and setters lock the
 * node, act on it directly and do nothing once it is gone. Awaiting puts the awaiter's own
 * coroutine slot into the node's waiter list. Sequence calls pass through Prepare, which checks
 * that the sequence may still change, and then place entries using two running values: duration,
 * the end so far, and lastStart, where Join goes.
 */
#include "platform/tween/Handle.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Node.h"

namespace Tween {

namespace {

float ToSeconds(int64_t us) {
    // Divides in double before narrowing, as a float cannot hold large microsecond counts exactly.
    return static_cast<float>(static_cast<double>(us) / 1e6);
}

// A named coroutine (not a lambda): it holds the node alive while it waits.
Async::Task<> AwaitNode(std::weak_ptr<detail::Node> weak, Async::CancellationToken token) {
    std::shared_ptr<detail::Node> node = weak.lock();
    if (!node || node->killed) {
        co_return;
    }
    // A token cancelled beforehand kills the tween at once, without waiting.
    if (token.IsCancellationRequested()) {
        detail::Kill(node, false);
        co_return;
    }
    // The callback captures the weak pointer, so a long-lived token does not keep the node alive.
    Core::Subscription registration = token.Register([weak] { detail::Kill(weak.lock(), false); });
    co_await Handle::Awaiter(node);
}

}  // namespace

// -------------------------------------------------------------------------------------------- Handle

bool Handle::IsActive() const {
    auto n = node_.lock();
    return n && !n->killed;
}

bool Handle::IsPlaying() const {
    auto n = node_.lock();
    return n && !n->killed && !n->paused;
}

float Handle::Elapsed() const {
    auto n = node_.lock();
    return n ? ToSeconds(n->elapsed) : 0.f;
}

float Handle::Duration() const {
    auto n = node_.lock();
    return n ? ToSeconds(n->LoopDuration()) : 0.f;
}

void Handle::Kill(bool complete) const {
    detail::Kill(node_.lock(), complete);
}

void Handle::Pause() const {
    if (auto n = node_.lock()) {
        n->paused = true;
    }
}

void Handle::Play() const {
    if (auto n = node_.lock()) {
        n->paused = false;
    }
}

Handle::Awaiter::~Awaiter() {
    if (waiting && node) {
        // The waiter list holds the address of this object's member. If the coroutine is destroyed
        // while suspended, that address must leave the list, or the node would later use freed
        // memory.
        std::erase(node->waiters, &waiting);
    }
}

bool Handle::Awaiter::await_ready() const noexcept {
    // A node that is gone or killed would have nothing left to resume the coroutine, so it must
    // not suspend.
    return !node || node->killed;
}

void Handle::Awaiter::await_suspend(std::coroutine_handle<> h) {
    waiting = h;
    node->waiters.push_back(&waiting);
}

Handle::Awaiter Handle::operator co_await() const {
    return Awaiter(node_.lock());
}

Async::Task<> Handle::AwaitForCompletion(Async::CancellationToken token) const {
    // The weak pointer is passed by value, so the task does not depend on this handle staying
    // alive.
    return AwaitNode(node_, std::move(token));
}

// -------------------------------------------------------------------------------------------- Fluent

template <class Self>
Self& Fluent<Self>::SetDelay(float seconds) {
    if (auto n = node_.lock()) {
        n->delay = detail::SecondsToUs(seconds);
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::SetLoops(int loops, LoopType type) {
    if (auto n = node_.lock()) {
        // Any negative count becomes kInfiniteLoops and 0 becomes 1. The nested check below
        // repeats the rule AddChild applies on adding, for a tween already inside a sequence.
        n->loops = loops < 0 ? kInfiniteLoops : std::max(loops, 1);
        n->loopType = type;
        if (n->nested && n->loops < 0) {
            n->loops = 1;
        }
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::SetId(std::string id) {
    if (auto n = node_.lock()) {
        n->id = std::move(id);
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::SetId(const void* idObject) {
    if (auto n = node_.lock()) {
        n->idObject = idObject;
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::SetTarget(const void* target) {
    if (auto n = node_.lock()) {
        n->target = target;
        // A plain address cannot be watched, so this switches off the watching an earlier scene
        // object target had set up.
        n->hasTargetRef = false;
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::SetTarget(Scene::Object* target) {
    if (auto n = node_.lock()) {
        n->target = target;
        n->targetRef = target;
        // The flag records that there was an object to watch; an empty reference alone could mean
        // either no target or a destroyed one.
        n->hasTargetRef = target != nullptr;
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::SetLink(Scene::GameObject& object) {
    if (auto n = node_.lock()) {
        n->link = &object;
        n->hasLink = true;
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::OnStart(std::function<void()> fn) {
    if (auto n = node_.lock()) {
        n->onStart = std::move(fn);
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::OnUpdate(std::function<void()> fn) {
    if (auto n = node_.lock()) {
        n->onUpdate = std::move(fn);
    }
    return self();
}

template <class Self>
Self& Fluent<Self>::OnComplete(std::function<void()> fn) {
    if (auto n = node_.lock()) {
        n->onComplete = std::move(fn);
    }
    return self();
}

// The Fluent bodies live in this file and the header declares these instantiations extern, so
// another Self type needs its own line here.
template class Fluent<Tweener>;
template class Fluent<Sequence>;

// ------------------------------------------------------------------------------------------- Tweener

Tweener& Tweener::SetEase(Ease ease, float overshoot) {
    // The cast is unchecked: a Tweener must refer to a TweenerNode.
    if (auto n = std::static_pointer_cast<detail::TweenerNode>(node_.lock())) {
        n->ease = ease;
        n->overshoot = overshoot;
        // Drops a curve set earlier, so the named ease is the one in effect.
        n->curve.reset();
    }
    return *this;
}

Tweener& Tweener::SetEase(AnimationCurve curve) {
    if (auto n = std::static_pointer_cast<detail::TweenerNode>(node_.lock())) {
        n->ease = Ease::Curve;
        n->curve = std::move(curve);
    }
    return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
    if (auto n = std::static_pointer_cast<detail::TweenerNode>(node_.lock())) {
        n->relative = relative;
    }
    return *this;
}

Tweener& Tweener::From() {
    auto n = std::static_pointer_cast<detail::TweenerNode>(node_.lock());
    // A tween that has started or ended is left as it is.
    if (n && !n->killed && !n->started && !n->Gone()) {
        n->MakeFrom();
    }
    return *this;
}

// ------------------------------------------------------------------------------------------ Sequence

namespace {

// The sequence node and the child to add, or nulls (logged) when the child cannot go in.
std::pair<std::shared_ptr<detail::SequenceNode>, std::shared_ptr<detail::Node>> Prepare(
    const std::weak_ptr<detail::Node>& self, const Handle& tween, const char* op) {
    auto seq = std::static_pointer_cast<detail::SequenceNode>(self.lock());
    if (!seq || seq->killed) {
        return {};
    }
    // A parent has already taken a nested sequence's length, so adding to it now would leave the
    // parent's timeline out of step.
    if (seq->started || seq->nested) {
        Core::Log::Warning(std::string("Tween: Sequence.") + op +
                           " on a sequence that has started or is inside another; ignored");
        return {};
    }
    auto child = tween.Lock();
    if (!child) {
        // Returns the sequence without a warning, because intervals and callbacks pass an empty
        // handle just to get the checks above.
        return {seq, nullptr};
    }
    // Refuses the sequence itself, which would form a cycle, and a child that already has a
    // parent, which would be driven twice.
    if (child == seq || child->killed || child->nested || child->started) {
        Core::Log::Warning(std::string("Tween: Sequence.") + op +
                           " of a tween that is gone, running or already in a sequence; ignored");
        return {seq, nullptr};
    }
    return {seq, child};
}

void AddChild(detail::SequenceNode& seq, std::shared_ptr<detail::Node> child, int64_t at) {
    child->nested = true;
    child->paused = false;
    if (child->loops < 0) {
        child->loops = 1;  // endless loops would never let the sequence end
    }
    // Measured before child is moved from below, and only once: later changes to the child's delay
    // or loops do not update seq.duration.
    const int64_t end = at + child->TotalDuration();
    seq.entries.push_back({at, std::move(child), nullptr});
    // An entry placed inside the existing timeline must not shorten it.
    seq.duration = std::max(seq.duration, end);
    seq.lastStart = at;
}

}  // namespace

Sequence& Sequence::Append(const Handle& tween) {
    auto [seq, child] = Prepare(node_, tween, "Append");
    if (seq && child) {
        AddChild(*seq, std::move(child), seq->duration);
    }
    return *this;
}

Sequence& Sequence::Join(const Handle& tween) {
    auto [seq, child] = Prepare(node_, tween, "Join");
    if (seq && child) {
        // With plain tweens, Append of 0.5 s, Join of 1 s and another Append start at 0, 0 and 1
        // s: Join reuses lastStart but still extends the duration.
        AddChild(*seq, std::move(child), seq->lastStart);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Handle& tween) {
    auto [seq, child] = Prepare(node_, tween, "Insert");
    if (seq && child) {
        AddChild(*seq, std::move(child), detail::SecondsToUs(atSeconds));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto [seq, child] = Prepare(node_, Handle(), "AppendInterval");
    if (seq) {
        // Must come before duration grows, so that a Join lines up with the start of the interval:
        // at 1 s, an interval of 0.5 s gives lastStart 1 and duration 1.5.
        seq->lastStart = seq->duration;
        seq->duration += detail::SecondsToUs(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto [seq, child] = Prepare(node_, Handle(), "AppendCallback");
    if (seq && fn) {
        // A callback takes no time, so duration stays and the next Append starts at the same
        // moment.
        seq->entries.push_back({seq->duration, nullptr, std::move(fn)});
        seq->lastStart = seq->duration;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    auto [seq, child] = Prepare(node_, Handle(), "InsertCallback");
    if (seq && fn) {
        const int64_t at = detail::SecondsToUs(atSeconds);
        // Entries are stored in call order, not time order, so an inserted one may be earlier than
        // those before it.
        seq->entries.push_back({at, nullptr, std::move(fn)});
        // A callback beyond the current end extends the sequence up to its time.
        seq->duration = std::max(seq->duration, at);
        seq->lastStart = at;
    }
    return *this;
}

}  // namespace Tween
