#pragma once
// The object the redeem SDK's asynchronous steps run on (the SDK object): it lends its HTTP client and
// settings, and its life bounds theirs. A step whose host is gone calls none of its callbacks.

#include "platform/async/Cancellation.h"
#include "platform/async/TaskScope.h"
#include "platform/io/Http.h"
#include "services/vexa/VexaSettings.h"

namespace VexaNS {

class IVexaHost {
public:
    virtual ~IVexaHost() = default;

    // The client the SDK's requests go through. Must stay alive as long as DestroyToken() is not cancelled.
    virtual Io::HttpClient& Http() = 0;
    // Server address and transport key.
    virtual const VexaSettings& Settings() const = 0;
    // Cancelled when the host is destroyed, before its HTTP client goes away.
    virtual Async::CancellationToken DestroyToken() const = 0;
    // Owns the SDK's requests in flight; they end with the host.
    virtual Async::TaskScope& Tasks() = 0;
};

}  // namespace VexaNS
