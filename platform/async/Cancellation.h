#pragma once
// Cancellation: a source cancels, tokens observe, registrations (Core::Subscription) run a callback on
// cancellation.
// Everything runs on the main loop thread; callbacks run inline inside Cancel(), in registration order.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Subscription.h"

namespace Async {

// Thrown into an awaiter whose wait was cancelled. A TaskScope does not log it.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
struct CancelState;
}

// A cheap copyable view of a source. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    // Runs fn once when the source is cancelled; at once when it already is (then the subscription is
    // empty). The subscription removes fn when it goes away first; a default token gives an empty one.
    [[nodiscard]] Core::Subscription Register(std::function<void()> fn) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancelState> state_;
};

// Owns a cancellation. Move-only. Destroying it does not cancel (see LifetimeSource for that).
class CancellationSource {
public:
    CancellationSource();
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;
    CancellationSource(CancellationSource&&) noexcept = default;
    CancellationSource& operator=(CancellationSource&&) noexcept = default;

    CancellationToken Token() const;
    // Idempotent: the first call runs the registered callbacks; a callback that throws is logged and
    // the others still run.
    void Cancel();
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<detail::CancelState> state_;
};

// A cancellation tied to the life of the object that holds it: cancelled when the holder calls Cancel()
// (its destroy step) or, at the latest, when it is destroyed. Scene objects expose it as DestroyToken().
class LifetimeSource {
public:
    LifetimeSource() = default;
    LifetimeSource(const LifetimeSource&) = delete;
    LifetimeSource& operator=(const LifetimeSource&) = delete;
    ~LifetimeSource() { source_.Cancel(); }

    CancellationToken Token() const { return source_.Token(); }
    void Cancel() { source_.Cancel(); }
    bool IsCancellationRequested() const { return source_.IsCancellationRequested(); }

private:
    CancellationSource source_;
};

// Awaits t and reports a cancellation as a result: true when t ended with OperationCanceled, false when
// it ran to its end. Any other exception passes through.
Task<bool> SuppressCancel(Task<> t);

}  // namespace Async
