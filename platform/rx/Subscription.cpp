#include "platform/rx/Subscription.h"

#include <memory>

namespace Rx {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        dispose_ = std::exchange(other.dispose_, nullptr);
    }
    return *this;
}

void Subscription::Dispose() {
    if (dispose_) {
        std::function<void()> dispose = std::exchange(dispose_, nullptr);
        dispose();
    }
}

void Subscription::AddTo(const Async::CancellationToken& token) {
    if (!dispose_) {
        return;
    }
    if (!token.CanBeCanceled()) {
        // A lifetime that never ends: the subscription lives on (as it would with a live owner).
        dispose_ = nullptr;
        return;
    }
    // The token's cancel state owns the callback, the callback owns the subscription and its
    // registration; cancelling disposes the subscription.
    struct Held {
        Subscription subscription;
        Async::Registration registration;
    };
    auto held = std::make_shared<Held>();
    held->subscription = std::move(*this);
    held->registration = token.Register([held] { held->subscription.Dispose(); });
}

}  // namespace Rx
