#pragma once
// UI::Event<Args...>: the listener list of a widget (a button's click, a slider's value change).
//
// Listeners run in the order they were added. A listener added while the event is being invoked runs
// from the next invocation on; one removed while it is being invoked does not run after its removal.
// An exception from a listener ends the invocation and reaches the caller. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace UI {

// Identifies one listener of one event; 0 is never a live listener.
using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds fn; keep the id to remove it again.
    ListenerId AddListener(Listener fn) {
        auto entry = std::make_shared<Entry>(Entry{++nextId_, std::move(fn), true});
        entries_.push_back(entry);
        return entry->id;
    }
    // Removes one listener; false when the id is not a listener of this event.
    bool RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) {
            e->alive = false;
        }
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->alive && e->fn) {
                e->fn(args...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 0;
};

}  // namespace UI
