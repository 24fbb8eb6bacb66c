#include "platform/rx/Subscription.h"

#include <memory>
#include <utility>

namespace Rx {

void AddTo(Core::Subscription& subscription, const Async::CancellationToken& token) {
    if (!subscription.IsActive()) {
        subscription.Reset();
        return;
    }
    if (!token.CanBeCanceled()) {
        // A lifetime that never ends: the subscription lives on (as it would with a live owner).
        subscription.Release();
        return;
    }
    // The token's cancel state owns the callback, the callback owns the subscription; cancelling resets
    // it. The registration beside it only reaches the state, so nothing owns itself.
    struct Held {
        Core::Subscription subscription;
        Core::Subscription registration;
    };
    auto held = std::make_shared<Held>();
    held->subscription = std::move(subscription);
    held->registration = token.Register([held] { held->subscription.Reset(); });
}

}  // namespace Rx
