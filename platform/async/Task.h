#pragma once
// Async::Task<T>: a lazy C++20 coroutine resumed only on the main loop.
//
// Ownership: a Task object owns its coroutine frame. A task starts when it is awaited (the awaiting
// coroutine then owns it through the awaited Task object), when Start() makes it hot (the Task object
// keeps owning it), or when Forget() detaches it (the frame then owns itself until it ends).
// Destroying a Task destroys its frame, also a suspended one: its pending waits are withdrawn.
// Exceptions thrown in a task are stored and rethrown where it is awaited.

#include <cassert>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Async {

template <class T = void>
class Task;

namespace detail {

struct PromiseBase;
// Detached tasks: registered while they run; a failure is logged (a cancellation is quiet).
void RegisterDetached(PromiseBase& p);
void FinishDetached(PromiseBase& p) noexcept;

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool started = false;
    bool detached = false;
    // Links in the list of detached tasks still running (released when the loop shuts down).
    PromiseBase* prevDetached = nullptr;
    PromiseBase* nextDetached = nullptr;
    std::coroutine_handle<> self;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.continuation) {
                return p.continuation;
            }
            if (p.detached) {
                FinishDetached(p);
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

void ReportFailure(const std::exception_ptr& e) noexcept;

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T Take() {
        if (exception) {
            std::rethrow_exception(exception);
        }
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void Take() {
        if (exception) {
            std::rethrow_exception(exception);
        }
    }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;  // empty: awaiting it throws std::logic_error
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }

    // True once the task has run to its end (with a result or an exception). An empty task is not done.
    bool IsDone() const { return handle_ && handle_.done(); }
    bool IsStarted() const { return handle_ && handle_.promise().started; }
    bool IsEmpty() const { return !handle_; }

    // Starts the task detached: the frame owns itself until it ends; a failure is logged with
    // Core::Log::Exception, a cancellation (OperationCanceled) is quiet. Leaves this object empty.
    void Forget() {
        if (!handle_) {
            return;
        }
        Handle h = std::exchange(handle_, {});
        promise_type& p = h.promise();
        assert(!p.continuation && "Forget() on a task that someone awaits");
        p.detached = true;
        if (h.done()) {
            detail::FinishDetached(p);
            h.destroy();
            return;
        }
        detail::RegisterDetached(p);
        if (!p.started) {
            p.started = true;
            h.resume();  // may end (and destroy the frame) before it returns
        }
    }

    // Result of a finished task: its value, or its exception rethrown. Only for done tasks.
    T Result() {
        if (!IsDone()) {
            throw std::logic_error("Task::Result() on a task that has not finished");
        }
        return handle_.promise().Take();
    }

    struct Awaiter {
        Handle h;
        bool await_ready() const {
            if (!h) {
                throw std::logic_error("co_await on an empty Task");
            }
            return h.done();
        }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
            promise_type& p = h.promise();
            assert(!p.continuation && "a task can be awaited once");
            p.continuation = awaiting;
            if (!p.started) {
                p.started = true;
                return h;  // symmetric transfer into the lazy task
            }
            return std::noop_coroutine();  // hot task: it transfers back when it ends
        }
        T await_resume() { return h.promise().Take(); }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }

private:
    template <class U>
    friend Task<U> Start(Task<U> task);
    friend struct detail::Promise<T>;
    explicit Task(Handle h) noexcept : handle_(h) {}
    void Destroy() {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }
    Handle handle_;
};

// Starts a lazy task now (it runs until its first wait) and hands it back: the returned Task still owns
// it and can be awaited later, or polled with IsDone() and Result().
template <class T>
Task<T> Start(Task<T> task) {
    if (task.handle_ && !task.handle_.promise().started) {
        task.handle_.promise().started = true;
        task.handle_.resume();
    }
    return task;
}

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}
}  // namespace detail

}  // namespace Async
