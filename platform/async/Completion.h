#pragma once
// CompletionSource<T>: a result set from outside a coroutine (a callback, a poller) and awaited by any
// number of tasks. The first Try... call wins; waiters resume inline inside it, in the order they began
// to wait.

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace Async {

namespace detail {

struct CompletionStateBase {
    std::exception_ptr exception;
    bool completed = false;
    std::vector<std::coroutine_handle<>*> waiters;  // each suspended waiter's handle slot

    void Finish() {
        completed = true;
        // A resumed waiter may start new waits on this state: those see it completed.
        while (!waiters.empty()) {
            std::coroutine_handle<>* slot = waiters.front();
            waiters.erase(waiters.begin());
            std::exchange(*slot, {}).resume();
        }
    }
};

template <class T>
struct CompletionState : CompletionStateBase {
    std::optional<T> value;
};

template <>
struct CompletionState<void> : CompletionStateBase {};

template <class T>
struct CompletionAwaiter {
    std::shared_ptr<CompletionState<T>> state;
    std::coroutine_handle<> waiting;

    CompletionAwaiter(std::shared_ptr<CompletionState<T>> s) : state(std::move(s)) {}
    CompletionAwaiter(const CompletionAwaiter&) = delete;
    CompletionAwaiter& operator=(const CompletionAwaiter&) = delete;
    // A waiter destroyed while suspended (its task was destroyed) leaves the list.
    ~CompletionAwaiter() {
        if (waiting) {
            std::erase(state->waiters, &waiting);
        }
    }
    bool await_ready() const noexcept { return state->completed; }
    void await_suspend(std::coroutine_handle<> h) {
        waiting = h;
        state->waiters.push_back(&waiting);
    }
    T await_resume() const {
        if (state->exception) {
            std::rethrow_exception(state->exception);
        }
        if constexpr (!std::is_void_v<T>) {
            return *state->value;  // every waiter gets its own copy
        }
    }
};

template <class T>
Task<T> AwaitCompletion(std::shared_ptr<CompletionState<T>> state) {
    co_return co_await CompletionAwaiter<T>(std::move(state));
}

inline Task<> AwaitCompletionVoid(std::shared_ptr<CompletionState<void>> state) {
    co_await CompletionAwaiter<void>(std::move(state));
}

}  // namespace detail

template <class T = void>
class CompletionSource {
public:
    CompletionSource() : state_(std::make_shared<detail::CompletionState<T>>()) {}

    // A new task for each call; every one completes with the same outcome. T must be copyable.
    Task<T> GetTask() const { return detail::AwaitCompletion<T>(state_); }

    bool TrySetResult(T value) {
        if (state_->completed) {
            return false;
        }
        state_->value.emplace(std::move(value));
        auto keep = state_;  // a waiter may destroy this source
        keep->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->completed) {
            return false;
        }
        state_->exception = std::move(e);
        auto keep = state_;  // a waiter may destroy this source
        keep->Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }
    bool IsCompleted() const { return state_->completed; }

private:
    std::shared_ptr<detail::CompletionState<T>> state_;
};

template <>
class CompletionSource<void> {
public:
    CompletionSource() : state_(std::make_shared<detail::CompletionState<void>>()) {}

    Task<> GetTask() const { return detail::AwaitCompletionVoid(state_); }

    bool TrySetResult() {
        if (state_->completed) {
            return false;
        }
        auto keep = state_;
        keep->Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->completed) {
            return false;
        }
        state_->exception = std::move(e);
        auto keep = state_;
        keep->Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }
    bool IsCompleted() const { return state_->completed; }

private:
    std::shared_ptr<detail::CompletionState<void>> state_;
};

}  // namespace Async
