#pragma once
// DisposableGroup: subscriptions that end together (when their behaviour is destroyed).
#include <vector>

#include "platform/core/Subscription.h"

namespace Casual {

class DisposableGroup {
public:
    void Add(Core::Subscription subscription) { items_.push_back(std::move(subscription)); }
    // Disposes everything held, newest first; the group can be used again afterwards. Idempotent.
    void Dispose() {
        while (!items_.empty()) {
            Core::Subscription s = std::move(items_.back());
            items_.pop_back();
            s.Reset();
        }
    }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<Core::Subscription> items_;
};

}  // namespace Casual
