#include "platform/async/TaskScope.h"

#include <algorithm>
#include <cassert>

namespace Async {

TaskScope::TaskScope(const CancellationToken& owner) {
    owner_ = owner.Register([this] { Cancel(); });
}

bool TaskScope::Adopt(std::coroutine_handle<> h, detail::PromiseBase& p) {
    assert(!p.continuation && "a task started in a scope is awaited elsewhere");
    if (cancelled_) {
        h.destroy();
        return false;
    }
    if (h.done()) {
        const std::exception_ptr failure = p.exception;
        h.destroy();
        if (failure) {
            detail::ReportFailure(failure);
        }
        return true;
    }
    auto link = std::make_shared<detail::ScopeLink>();
    link->top = h;
    link->scope = this;
    p.link = link;
    tasks_.push_back(std::move(link));
    if (!p.started) {
        p.started = true;
        h.resume();  // may end (and leave the scope) before it returns
    }
    return true;
}

void TaskScope::Leave(detail::ScopeLink& link) {
    link.scope = nullptr;
    std::erase_if(tasks_, [&](const std::shared_ptr<detail::ScopeLink>& t) { return t.get() == &link; });
}

void TaskScope::Cancel() {
    if (cancelled_) {
        return;
    }
    cancelled_ = true;
    owner_.Reset();
    // Waits given the token end first, so their tasks unwind the ordinary way.
    source_.Cancel();
    // Then the rest, one at a time: destroying a frame can end or cancel other tasks of this scope.
    while (!tasks_.empty()) {
        std::shared_ptr<detail::ScopeLink> link = std::move(tasks_.back());
        tasks_.pop_back();
        link->scope = nullptr;
        if (link->running > 0) {
            link->cancelled = true;  // on the call stack: it is destroyed at its next wait
            continue;
        }
        if (std::coroutine_handle<> h = std::exchange(link->top, {})) {
            h.destroy();
        }
    }
}

}  // namespace Async
