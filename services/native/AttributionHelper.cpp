#include "services/native/AttributionHelper.h"

#include <utility>

namespace AmbrelNS {

AttributionHelper& AttributionHelper::Instance() {
    static AttributionHelper helper;
    return helper;
}

void AttributionHelper::SetAttributionInfo(AttributionInfo info) {
    info_ = std::move(info);
    Deliver();
}

void AttributionHelper::SetAttributionInfoListener(Listener listener) {
    attributionInfoDelegate_ = std::move(listener);
    Deliver();
}

void AttributionHelper::ResetForTests() {
    info_.reset();
    attributionInfoDelegate_ = nullptr;
    hasCall_ = false;
}

void AttributionHelper::Deliver() {
    if (hasCall_ || !attributionInfoDelegate_ || !info_) {
        return;
    }
    // Marked before the call, so a listener that stores another info or listener is not called again.
    hasCall_ = true;
    // Copies: the listener may replace the held info or itself while it runs.
    Listener listener = attributionInfoDelegate_;
    AttributionInfo info = *info_;
    listener(info);
}

}  // namespace AmbrelNS
