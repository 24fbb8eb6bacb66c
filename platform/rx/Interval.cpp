/*
 * Runs repeating and one-shot timers on the current main loop through one shared state object.
 * Starting a stream computes its first due time and queues a timer; when that fires, the calls
 * that have come due are made in order, and a repeating stream then queues its next timer. The
 * closure in the pending timer keeps the state alive, and disposing both cancels that timer and
 * sets the flag that ends the delivery loop.
 */
#include "platform/rx/Interval.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace Rx {

namespace {

constexpr Loop::TimeKind kClock = Loop::TimeKind::Unscaled;

Loop::MainLoop& RequireLoop() {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    if (loop == nullptr) {
        throw std::logic_error("Rx: a timed stream needs a live Loop::MainLoop");
    }
    return *loop;
}

struct TimedState : std::enable_shared_from_this<TimedState> {
    int64_t periodUs = 0;
    int64_t nextDueUs = 0;
    int64_t tick = 0;
    bool repeat = false;
    bool disposed = false;
    Loop::TimerId timer = 0;
    std::function<void(int64_t)> fn;

    void Schedule(Loop::MainLoop& loop) {
        timer = loop.AddTimerAt(nextDueUs, kClock, [self = shared_from_this()] { self->Fire(); });
    }

    void Fire() {
        // This timer has already fired, so its id is cleared first; a Dispose() from inside fn
        // then has nothing to cancel.
        timer = 0;
        Loop::MainLoop& loop = RequireLoop();
        const int64_t now = loop.Now(kClock);
        // Keep the holder alive while fn runs: fn may dispose the subscription.
        std::shared_ptr<TimedState> self = shared_from_this();
        while (!disposed && nextDueUs <= now) {
            const int64_t current = tick++;
            // Steps from the due time, not from now, so lateness never adds up. With a 100 ms
            // period started at 0 and a frame at 350 ms, ticks 0, 1 and 2 run here and the next is
            // due at 400 ms.
            nextDueUs += periodUs;
            // A one-shot is marked done before its call, so the loop ends even when fn throws.
            if (!repeat) {
                disposed = true;
            }
            try {
                fn(current);
            } catch (const std::exception& e) {
                // A failing handler is logged; the stream keeps its schedule.
                Core::Log::Exception(e, repeat ? "Rx.Interval" : "Rx.Timer");
            } catch (...) {
                Core::Log::Error(repeat ? "Rx.Interval: unknown exception" : "Rx.Timer: unknown exception");
            }
        }
        if (!disposed) {
            Schedule(loop);
        }
    }

    void Dispose() {
        disposed = true;
        if (timer != 0) {
            if (Loop::MainLoop* loop = Loop::MainLoop::Current()) {
                loop->CancelTimer(timer);
            }
            timer = 0;
        }
    }
};

void DisposeTimed(TimedState& state, uint64_t) {
    state.Dispose();
}

Core::Subscription StartTimed(int ms, bool repeat, std::function<void(int64_t)> fn) {
    Loop::MainLoop& loop = RequireLoop();
    auto state = std::make_shared<TimedState>();
    state->periodUs = static_cast<int64_t>(std::max(1, ms)) * 1000;
    state->nextDueUs = loop.Now(kClock) + state->periodUs;
    state->repeat = repeat;
    state->fn = std::move(fn);
    state->Schedule(loop);
    // The pending timer owns the state; the subscription only reaches it.
    return Core::Subscription::Of<&DisposeTimed>(state, 0);
}

}  // namespace

Core::Subscription Interval(int ms, std::function<void(int64_t tick)> fn) {
    return StartTimed(ms, true, std::move(fn));
}

Core::Subscription Timer(int ms, std::function<void()> fn) {
    return StartTimed(ms, false, [fn = std::move(fn)](int64_t) { fn(); });
}

}  // namespace Rx
