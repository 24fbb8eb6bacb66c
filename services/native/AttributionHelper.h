#pragma once
// The one holder of the install attribution in the process. It hands the attribution to one listener,
// at most once per process: the listener set when the first attribution is present gets it; later
// attributions and listeners are kept but never delivered. The delivered mark never resets.
// Main thread only.

#include <functional>
#include <optional>

#include "services/native/AttributionInfo.h"

namespace AmbrelNS {

class AttributionHelper {
public:
    using Listener = std::function<void(const AttributionInfo&)>;

    // The process's holder, made on first use.
    static AttributionHelper& Instance();

    // Keeps info (in place of an earlier one), then delivers when nothing was delivered yet.
    void SetAttributionInfo(AttributionInfo info);
    // Keeps listener (in place of an earlier one), then delivers when an info is held and nothing was
    // delivered yet. An empty function clears the listener.
    void SetAttributionInfoListener(Listener listener);

    const std::optional<AttributionInfo>& info() const { return info_; }
    bool hasCall() const { return hasCall_; }

    // Tests only: forgets info, listener and the delivered mark, as in a fresh process.
    void ResetForTests();

private:
    AttributionHelper() = default;
    void Deliver();

    std::optional<AttributionInfo> info_;
    Listener attributionInfoDelegate_;
    bool hasCall_ = false;
};

}  // namespace AmbrelNS
