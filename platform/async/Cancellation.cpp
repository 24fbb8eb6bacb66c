/*
 * Lets a source, its tokens and their registrations work on one shared CancelState. Cancel sets
 * the flag and drains the callback list, while tokens read the flag or add to the list.
 * SuppressCancel works at the other end, turning a thrown OperationCanceled into a bool.
 */
#include "platform/async/Cancellation.h"

#include <string>

#include "platform/core/Log.h"

namespace Async {

namespace detail {

struct CancelState {
    bool cancelled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;

    // An id whose callback has run or been removed matches nothing, so a late disposal has no
    // effect.
    void Remove(uint64_t id) {
        std::erase_if(callbacks, [id](const auto& c) { return c.first == id; });
    }
};

}  // namespace detail

// --- CancellationToken ---

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceled();
    }
}

Core::Subscription CancellationToken::Register(std::function<void()> fn) const {
    if (!state_) {
        return {};
    }
    if (state_->cancelled) {
        // Here an exception from fn reaches the caller of Register; during Cancel it is logged
        // instead.
        fn();
        return {};
    }
    const uint64_t id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(fn));
    return Core::Subscription::Of<&detail::CancelState::Remove>(state_, id);
}

// --- CancellationSource ---

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}

CancellationToken CancellationSource::Token() const {
    return CancellationToken(state_);
}

bool CancellationSource::IsCancellationRequested() const {
    return state_ && state_->cancelled;
}

void CancellationSource::Cancel() {
    if (!state_ || state_->cancelled) {
        return;
    }
    std::shared_ptr<detail::CancelState> state = state_;  // a callback may destroy this source
    // Set before any callback runs: a nested Cancel() then returns at once, and a nested
    // Register() runs its function directly instead of growing the list.
    state->cancelled = true;
    // Take one callback at a time: a callback may dispose registrations that have not run yet.
    while (!state->callbacks.empty()) {
        // Moved out and erased before the call, so the function stays alive even when it disposes
        // its own registration.
        std::function<void()> fn = std::move(state->callbacks.front().second);
        state->callbacks.erase(state->callbacks.begin());
        try {
            fn();
        } catch (const std::exception& e) {
            Core::Log::Exception(e, "CancellationSource.Cancel");
        } catch (...) {
            Core::Log::Error("CancellationSource.Cancel: a callback failed with an unknown exception");
        }
    }
}

// --- SuppressCancel ---

Task<bool> SuppressCancel(Task<> t) {
    bool cancelled = false;
    try {
        co_await std::move(t);
    } catch (const OperationCanceled&) {
        cancelled = true;
    }
    co_return cancelled;
}

}  // namespace Async
