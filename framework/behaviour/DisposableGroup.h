#pragma once
// DisposableGroup: subscriptions that end together (when their behaviour is destroyed).
#include <vector>

#include "platform/rx/Subscription.h"

namespace Casual {

class DisposableGroup {
public:
    void Add(Rx::Subscription subscription) { items_.push_back(std::move(subscription)); }
    // Disposes everything held, newest first; the group can be used again afterwards. Idempotent.
    void Dispose() {
        while (!items_.empty()) {
            Rx::Subscription s = std::move(items_.back());
            items_.pop_back();
            s.Dispose();
        }
    }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<Rx::Subscription> items_;
};

}  // namespace Casual
