#pragma once
// Core::Subscription: the one handle for a callback registered with a source (a loop phase, the event
// bus, an HTTP client's observers, the log, a cancellation token, a stream, the page kit, ...). While the
// handle holds the registration the source may call the callback; when the handle goes, the registration
// goes with it.
//
// Sections: Subscription (what a holder may rely on), SubscriptionAnchor (for the source's side).
//
// Contract, for every source:
// - Ownership: the handle owns the registration, never the source. It keeps no source alive.
// - Destroy order either way: a handle that outlives its source does nothing on Reset() or destruction;
//   a source that goes first drops its callbacks with it.
// - Reset() removes the registration at once: no later dispatch of the source calls the callback. A
//   dispatch already under way follows its source's rule (the loop, the bus, streams and cancellation skip
//   a callback removed before its turn; the log, HTTP and audio observers call from a snapshot).
// - Idempotent: a second Reset(), a Reset() of an empty handle and the destructor after a Reset() do
//   nothing.
// - Re-entrant: a callback may reset its own handle, or another, while its source is calling it.
// - Move-only: a moved-from handle is empty; assigning to a handle first removes what it held.
// - Threads: a handle is used by one thread at a time; the removal runs on the thread that resets it, so
//   reset only where the source allows it (the log: any thread; every other source: the main loop).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Core {

// ------------------------------------------------------------------------------------- Subscription

class [[nodiscard]] Subscription {
public:
    /// Removes registration `id` from the live source it is handed; must not throw.
    using RemoveFn = void (*)(void* source, uint64_t id);

    /// Empty: holds nothing.
    Subscription() noexcept = default;
    /// Holds registration `id` of source; remove(source, id) is called at most once, and only while source
    /// is alive.
    Subscription(std::weak_ptr<void> source, RemoveFn remove, uint64_t id) noexcept
        : source_(std::move(source)), remove_(remove), id_(id) {}
    /// The same with Remove a member function `void (Source::*)(uint64_t)` or a function
    /// `void (*)(Source&, uint64_t)`.
    template <auto Remove, class Source>
    static Subscription Of(const std::shared_ptr<Source>& source, uint64_t id) noexcept {
        return Subscription(
            source, [](void* s, uint64_t i) { std::invoke(Remove, *static_cast<Source*>(s), i); }, id);
    }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)),
          remove_(std::exchange(other.remove_, nullptr)),
          id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            remove_ = std::exchange(other.remove_, nullptr);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Removes the registration now (see the contract above) and empties the handle.
    void Reset() noexcept {
        // Emptied before the call and not touched after it: the removal may destroy a callback that owns
        // this handle.
        RemoveFn remove = std::exchange(remove_, nullptr);
        std::weak_ptr<void> source = std::move(source_);
        const uint64_t id = std::exchange(id_, 0);
        if (remove != nullptr) {
            if (std::shared_ptr<void> live = source.lock()) {
                remove(live.get(), id);
            }
        }
    }
    /// Keeps the registration for the life of its source and empties the handle.
    void Release() noexcept {
        source_.reset();
        remove_ = nullptr;
        id_ = 0;
    }
    /// Holds a registration and its source is alive.
    bool IsActive() const noexcept { return remove_ != nullptr && !source_.expired(); }

private:
    std::weak_ptr<void> source_;
    RemoveFn remove_ = nullptr;
    uint64_t id_ = 0;
};

// ------------------------------------------------------------------------------- SubscriptionAnchor

/// For a source that is not itself held by a shared_ptr: handles made through the anchor reach the source
/// while the anchor lives. Declare it as the source's last member, so that it goes first when the source
/// is destroyed and no handle reaches a half-destroyed source. Not copyable or movable.
class SubscriptionAnchor {
public:
    SubscriptionAnchor() : life_(std::make_shared<char>()) {}
    SubscriptionAnchor(const SubscriptionAnchor&) = delete;
    SubscriptionAnchor& operator=(const SubscriptionAnchor&) = delete;

    /// A handle of registration `id` of source, which must be the object that holds this anchor.
    template <auto Remove, class Source>
    Subscription Make(Source& source, uint64_t id) const noexcept {
        return Subscription::Of<Remove>(std::shared_ptr<Source>(life_, &source), id);
    }

private:
    std::shared_ptr<char> life_;
};

}  // namespace Core
