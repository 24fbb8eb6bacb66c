#pragma once
// Pool<T>: a first-in-first-out store of reusable instances. Fetch takes the oldest one put back, or
// makes a new T; Recycle puts one back without resetting it or checking for duplicates.
#include <deque>
#include <memory>

namespace Casual {

template <class T>
class Pool {
public:
    std::unique_ptr<T> Fetch() {
        if (queue_.empty()) {
            return std::make_unique<T>();
        }
        std::unique_ptr<T> t = std::move(queue_.front());
        queue_.pop_front();
        return t;
    }
    void Recycle(std::unique_ptr<T> t) { queue_.push_back(std::move(t)); }
    void Clear() { queue_.clear(); }
    int Count() const { return static_cast<int>(queue_.size()); }

private:
    std::deque<std::unique_ptr<T>> queue_;
};

}  // namespace Casual
