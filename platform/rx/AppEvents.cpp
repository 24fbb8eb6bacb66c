/*
 * Keeps a list of handlers for each application event and calls them when the host raises it. The
 * public functions forward to a Stream that Leaked creates on first use. Subscribe files the
 * handler under a new id, which the returned Subscription uses to remove it. Nothing here locks,
 * so calls from several threads need outside synchronization.
 */
#include "platform/rx/AppEvents.h"

#include <memory>
#include <vector>

namespace Rx {

namespace {

template <class... Args>
class Stream : public std::enable_shared_from_this<Stream<Args...>> {
public:
    Core::Subscription Subscribe(std::function<void(Args...)> fn) {
        const uint64_t id = nextId_++;
        handlers_.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return Core::Subscription::Of<&Stream::Unsubscribe>(this->shared_from_this(), id);
    }
    void Unsubscribe(uint64_t id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }

    void Raise(Args... args) {
        // Snapshot: a handler subscribed now waits for the next raise; one disposed now is skipped.
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            if (IsLive(e.id)) {
                (*e.fn)(args...);
            }
        }
    }

private:
    struct Entry {
        uint64_t id;
        // Shared so that the snapshot in Raise copies pointers, not functions, and a handler that
        // unsubscribes itself stays alive until it returns.
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    // Ids come from a counter and are not reused, so a match is the same subscription.
    bool IsLive(uint64_t id) const {
        for (const Entry& e : handlers_) {
            if (e.id == id) {
                return true;
            }
        }
        return false;
    }
    std::vector<Entry> handlers_;
    uint64_t nextId_ = 1;
};

// One stream per kind, never destroyed: subscriptions may outlive static teardown.
enum class Kind { Focus, Pause, Quit };
// The kind makes each instantiation distinct; focus and pause are both Stream<bool> and would
// otherwise share one static.
template <Kind kind, class... Args>
Stream<Args...>& Leaked() {
    // Held by a shared_ptr because Subscribe calls shared_from_this, which needs one.
    static auto* s = new std::shared_ptr<Stream<Args...>>(std::make_shared<Stream<Args...>>());
    return **s;
}
Stream<bool>& FocusStream() {
    return Leaked<Kind::Focus, bool>();
}
Stream<bool>& PauseStream() {
    return Leaked<Kind::Pause, bool>();
}
Stream<>& QuitStream() {
    return Leaked<Kind::Quit>();
}

}  // namespace

Core::Subscription AppEvents::OnFocus(std::function<void(bool)> fn) {
    return FocusStream().Subscribe(std::move(fn));
}
Core::Subscription AppEvents::OnPause(std::function<void(bool)> fn) {
    return PauseStream().Subscribe(std::move(fn));
}
Core::Subscription AppEvents::OnQuit(std::function<void()> fn) {
    return QuitStream().Subscribe(std::move(fn));
}

void AppEvents::RaiseFocus(bool focused) {
    FocusStream().Raise(focused);
}
void AppEvents::RaisePause(bool paused) {
    PauseStream().Raise(paused);
}
void AppEvents::RaiseQuit() {
    QuitStream().Raise();
}

}  // namespace Rx
