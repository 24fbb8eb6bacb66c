/*
 * Builds each wait as a coroutine suspended on an awaiter that hooks into the main loop. Time and
 * frame waits go through WaitTimer and TimerAwaiter, while WaitUntil polls with PredicateAwaiter.
 * In both awaiters the loop's callback competes with the cancellation callback: the first to fire
 * withdraws the other, then resumes the coroutine, and await_resume returns or throws by the
 * stored state. WhenAll combines tasks that are already built.
 */
#include "platform/async/Delay.h"

#include <stdexcept>

#include "platform/loop/MainLoop.h"

namespace Async {

namespace {

// Throws instead of returning null, since without a loop nothing would ever resume the wait.
Loop::MainLoop& RequireLoop() {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    if (loop == nullptr) {
        throw std::logic_error("Async: a wait needs a live Loop::MainLoop");
    }
    return *loop;
}

// Waits for a loop timer. Destroyed while suspended (its task destroyed), it withdraws the timer and
// its cancellation callback, so nothing resumes a dead frame.
class TimerAwaiter {
public:
    TimerAwaiter(Loop::TimeKind kind, int64_t due, CancellationToken token)
        : kind_(kind), due_(due), token_(std::move(token)) {}
    TimerAwaiter(const TimerAwaiter&) = delete;
    TimerAwaiter& operator=(const TimerAwaiter&) = delete;
    ~TimerAwaiter() { Withdraw(); }

    bool await_ready() {
        // Returning true skips the suspension, so no timer is added and await_resume throws
        // straight away.
        if (token_.IsCancellationRequested()) {
            cancelled_ = true;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) {
        waiting_ = h;
        timer_ = RequireLoop().AddTimerAt(due_, kind_, [this] {
            // The timer has fired, so its id is cleared to keep Withdraw from cancelling it.
            // Resuming comes last because the coroutine may run on and destroy this awaiter.
            timer_ = 0;
            registration_.Reset();
            waiting_.resume();
        });
        if (token_.CanBeCanceled()) {
            registration_ = token_.Register([this] {
                // Withdraw resets the registration whose callback is running; this works because
                // Cancel() has already moved the function out of its list.
                Withdraw();
                cancelled_ = true;
                waiting_.resume();
            });
        }
    }
    void await_resume() const {
        if (cancelled_) {
            throw OperationCanceled();
        }
    }

private:
    void Withdraw() {
        if (timer_ != 0) {
            // Called from the destructor, possibly after the loop has gone, so a missing loop is
            // skipped rather than thrown on as in RequireLoop.
            if (Loop::MainLoop* loop = Loop::MainLoop::Current()) {
                loop->CancelTimer(timer_);
            }
            timer_ = 0;
        }
        registration_.Reset();
    }

    Loop::TimeKind kind_;
    int64_t due_;
    CancellationToken token_;
    std::coroutine_handle<> waiting_;
    // 0 means that no timer is pending.
    Loop::TimerId timer_ = 0;
    Core::Subscription registration_;
    bool cancelled_ = false;
};

Task<> WaitTimer(Loop::TimeKind kind, int64_t offset, CancellationToken token) {
    // The due time is taken when the task starts, not when it is created.
    const int64_t due = RequireLoop().Now(kind) + offset;
    co_await TimerAwaiter(kind, due, std::move(token));
}

// Polls a condition from the loop's update phase. It needs no destructor of its own, as its two
// subscriptions withdraw their callbacks when the coroutine frame is destroyed.
class PredicateAwaiter {
public:
    PredicateAwaiter(std::function<bool()> predicate, CancellationToken token)
        : predicate_(std::move(predicate)), token_(std::move(token)) {}
    PredicateAwaiter(const PredicateAwaiter&) = delete;
    PredicateAwaiter& operator=(const PredicateAwaiter&) = delete;

    bool await_ready() {
        if (token_.IsCancellationRequested()) {
            cancelled_ = true;
            return true;
        }
        // An exception from this first check leaves directly; one from a later check travels
        // through error_.
        return predicate_();
    }
    void await_suspend(std::coroutine_handle<> h) {
        waiting_ = h;
        update_ = RequireLoop().AddUpdate(0, [this] { Check(); });
        if (token_.CanBeCanceled()) {
            registration_ = token_.Register([this] {
                update_.Reset();
                cancelled_ = true;
                waiting_.resume();
            });
        }
    }
    void await_resume() const {
        if (cancelled_) {
            throw OperationCanceled();
        }
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

private:
    void Check() {
        try {
            if (!predicate_()) {
                return;
            }
        } catch (...) {
            // Kept for await_resume, so the failure surfaces in the waiting coroutine and not in
            // the loop's update.
            error_ = std::current_exception();
        }
        // Both hooks go before the resume, after which this object may no longer exist.
        update_.Reset();
        registration_.Reset();
        waiting_.resume();
    }

    std::function<bool()> predicate_;
    CancellationToken token_;
    std::coroutine_handle<> waiting_;
    Core::Subscription update_;
    Core::Subscription registration_;
    std::exception_ptr error_;
    bool cancelled_ = false;
};

}  // namespace

Task<> Delay(int ms, CancellationToken token) {
    // Turns milliseconds into microseconds: 250 becomes 250000. The cast comes first so that
    // delays above 2147483 ms do not overflow int.
    return WaitTimer(Loop::TimeKind::Game, static_cast<int64_t>(ms) * 1000, std::move(token));
}

Task<> DelayUnscaled(int ms, CancellationToken token) {
    return WaitTimer(Loop::TimeKind::Unscaled, static_cast<int64_t>(ms) * 1000, std::move(token));
}

Task<> NextFrame(CancellationToken token) {
    return WaitTimer(Loop::TimeKind::Frame, 1, std::move(token));
}

Task<> DelayFrames(int n, CancellationToken token) {
    // 0 and -3 both become 1, so the due frame is always a later one.
    return WaitTimer(Loop::TimeKind::Frame, n < 1 ? 1 : n, std::move(token));
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    co_await PredicateAwaiter(std::move(predicate), std::move(token));
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (Task<>& t : tasks) {
        // Starting all before awaiting any lets them overlap: three delays of 100 ms take about
        // 100 ms together, not 300.
        t = Start(std::move(t));
    }
    std::exception_ptr first;
    for (Task<>& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) {
                // Awaiting in list order decides which failure is kept: if the second task fails
                // after 10 ms and the first after 50 ms, the first one's exception is rethrown.
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

}  // namespace Async
