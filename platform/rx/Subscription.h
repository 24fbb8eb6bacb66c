#pragma once
// Rx::Subscription: RAII ownership of a stream subscription. Disposing it (or destroying it) stops the
// stream's calls at once; Dispose() is idempotent.

#include <concepts>
#include <functional>
#include <utility>

#include "platform/async/Cancellation.h"

namespace Rx {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : dispose_(std::exchange(other.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Dispose(); }

    void Dispose();
    bool IsDisposed() const { return !dispose_; }

    // Hands the subscription to a lifetime: it is disposed when the token is cancelled (at once when it
    // already is). This object is left empty.
    void AddTo(const Async::CancellationToken& token);
    // The same for any object that exposes DestroyToken() (scene objects).
    template <class Owner>
    requires requires(Owner& o) {
        { o.DestroyToken() } -> std::convertible_to<Async::CancellationToken>;
    }
    void AddTo(Owner& owner) { AddTo(Async::CancellationToken(owner.DestroyToken())); }

private:
    std::function<void()> dispose_;
};

}  // namespace Rx
