#pragma once
// Rx::AddTo: hands a subscription to a lifetime, so that it ends with its owner instead of with a handle.

#include <concepts>

#include "platform/async/Cancellation.h"
#include "platform/core/Subscription.h"

namespace Rx {

// The subscription is reset when the token is cancelled (at once when it already is); a token that is
// never cancelled keeps it for the life of its source. `subscription` is left empty.
void AddTo(Core::Subscription& subscription, const Async::CancellationToken& token);
inline void AddTo(Core::Subscription&& subscription, const Async::CancellationToken& token) {
    AddTo(subscription, token);
}
// The same for any object that exposes DestroyToken() (scene objects).
template <class Owner>
requires requires(Owner& o) {
    { o.DestroyToken() } -> std::convertible_to<Async::CancellationToken>;
}
void AddTo(Core::Subscription& subscription, Owner& owner) {
    AddTo(subscription, Async::CancellationToken(owner.DestroyToken()));
}

}  // namespace Rx
