#pragma once
// Async::Task<T>: a lazy C++20 coroutine resumed only on the main loop.
//
// Ownership: a Task object owns its coroutine frame. A task starts when it is awaited (the awaiting
// coroutine then owns it through the awaited Task object), when Start() makes it hot (the Task object
// keeps owning it), or when a TaskScope starts it (the scope then owns it; see TaskScope.h).
// Destroying a Task destroys its frame, also a suspended one: its pending waits are withdrawn.
// Exceptions thrown in a task are stored and rethrown where it is awaited.

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Async {

template <class T = void>
class Task;

class TaskScope;

namespace detail {

struct PromiseBase;

// One per task started by a TaskScope, shared by every frame of that task's chain (the started frame and
// the tasks it awaits). It tells the scope whether the chain is on the call stack right now, so a scope
// destroyed from inside its own task never destroys a running frame.
struct ScopeLink {
    std::coroutine_handle<> top;  // the started frame; empty once it is destroyed
    TaskScope* scope = nullptr;   // null once the scope let go (the chain then owns itself)
    int running = 0;              // frames of the chain that are executing (resumed, not yet suspended)
    bool cancelled = false;       // the scope went while the chain ran: it ends at its next wait
};

// Counts the frame in or out of its chain's running frames: when it is first resumed, at every
// suspension and resumption of its awaits, and at its end.
void PushRunning(PromiseBase& p) noexcept;
void PopRunning(PromiseBase& p) noexcept;
// The chain just suspended: when its scope went while it ran, destroy it now.
void AfterSuspend(const std::shared_ptr<ScopeLink>& link) noexcept;
// The started frame of a scope's task reached its end: log a failure, leave the scope, free the frame.
void FinishScoped(std::coroutine_handle<> h, PromiseBase& p) noexcept;
[[noreturn]] void ThrowCanceled();

template <class A>
decltype(auto) GetAwaiter(A&& a) {
    if constexpr (requires { std::forward<A>(a).operator co_await(); }) {
        return std::forward<A>(a).operator co_await();
    } else {
        return std::forward<A>(a);
    }
}

template <class Aw>
struct Tracked;

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool started = false;
    // Set for a task started by a scope and inherited by the tasks it awaits.
    std::shared_ptr<ScopeLink> link;

    struct InitialAwaiter {
        PromiseBase* p;
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept { PushRunning(*p); }
    };
    InitialAwaiter initial_suspend() noexcept { return {this}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    template <class A>
    auto await_transform(A&& a) {
        using Aw = decltype(GetAwaiter(std::forward<A>(a)));
        return Tracked<Aw>{GetAwaiter(std::forward<A>(a)), this};
    }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            PopRunning(p);
            if (p.continuation) {
                return p.continuation;
            }
            if (p.link && p.link->top == h) {
                FinishScoped(h, p);
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

// Wraps every await of a task, to keep the running state of its frame. Aw is the awaiter itself (from
// operator co_await) or a reference to an awaitable that is its own awaiter.
template <class Aw>
struct Tracked {
    Aw inner;
    PromiseBase* promise;
    bool suspended = false;

    bool await_ready() { return inner.await_ready(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) {
        // Everything needed afterwards is copied out: the inner await_suspend may already resume this
        // frame, and AfterSuspend may destroy it.
        PromiseBase& p = *promise;
        std::shared_ptr<ScopeLink> link = p.link;
        suspended = true;
        PopRunning(p);
        using R = decltype(inner.await_suspend(h));
        try {
            if constexpr (std::is_void_v<R>) {
                inner.await_suspend(h);
            } else if constexpr (std::is_same_v<R, bool>) {
                if (!inner.await_suspend(h)) {
                    return h;  // goes on at once; await_resume marks it running again
                }
            } else {
                return inner.await_suspend(h);  // the chain goes on elsewhere (or in a task it started)
            }
        } catch (...) {
            suspended = false;
            PushRunning(p);
            throw;
        }
        if (link) {
            AfterSuspend(link);
        }
        return std::noop_coroutine();
    }
    decltype(auto) await_resume() {
        if (suspended) {
            PushRunning(*promise);
        }
        if (promise->link && promise->link->cancelled) {
            ThrowCanceled();  // the owner is gone: nothing after this wait may run
        }
        return inner.await_resume();
    }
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

    // Result of a finished task: its value, or its exception rethrown. Only for done tasks.
    T Result() {
        if (!IsDone()) {
            throw std::logic_error("Task::Result() on a task that has not finished");
        }
        return handle_.promise().Take();
    }

    struct Awaiter {
        Handle h;
        bool waiting = false;

        explicit Awaiter(Handle handle) noexcept : h(handle) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        // The awaiting frame destroyed while it waits (its scope went): a task owned elsewhere that it
        // awaited must not resume it later.
        ~Awaiter() {
            if (waiting && h && !h.done()) {
                h.promise().continuation = {};
                h.promise().link.reset();
            }
        }
        bool await_ready() const {
            if (!h) {
                throw std::logic_error("co_await on an empty Task");
            }
            return h.done();
        }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            promise_type& p = h.promise();
            assert(!p.continuation && "a task can be awaited once");
            p.continuation = awaiting;
            waiting = true;
            if constexpr (std::is_base_of_v<detail::PromiseBase, P>) {
                if (!p.link) {
                    p.link = awaiting.promise().link;  // an awaited task belongs to its awaiter's scope
                }
            }
            if (!p.started) {
                p.started = true;
                return h;  // symmetric transfer into the lazy task
            }
            return std::noop_coroutine();  // hot task: it transfers back when it ends
        }
        T await_resume() {
            waiting = false;
            return h.promise().Take();
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter(handle_); }
    Awaiter operator co_await() & noexcept { return Awaiter(handle_); }

private:
    template <class U>
    friend Task<U> Start(Task<U> task);
    friend struct detail::Promise<T>;
    friend class TaskScope;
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
    return Task<T>(h);
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
    return Task<void>(h);
}
}  // namespace detail

}  // namespace Async
