/*
 * Checks how cancelling a source reaches coroutines that wait with its token, and callbacks
 * registered on it. Tests start tasks, step the loop by hand and cancel in between, then compare a
 * trace of strings or the exception kept in the task. Cancellation runs inside the Cancel call or
 * the owner's destructor, so the results are checked right after it without another frame. Waits
 * must also withdraw themselves, which the pending timer count shows.
 */
#include "platform/async/Cancellation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/Delay.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace {

// The scope is declared after the loop and so destroyed before it: tasks still waiting can
// withdraw from a loop that is alive.
class Cancellation : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    Async::TaskScope tasks;
};

// A stand-in for a scene object: its destroy token is cancelled when it is destroyed.
class Owner {
public:
    Async::CancellationToken DestroyToken() const { return life_.Token(); }

private:
    Async::LifetimeSource life_;
};

// The token is taken by value and lives in the coroutine frame, so it stays usable after its owner
// is gone. The trace is a plain pointer and has to outlive the task.
Async::Task<> WorkUntilDone(Async::CancellationToken token, std::vector<std::string>* trace) {
    trace->push_back("start");
    co_await Async::Delay(1000, token);
    trace->push_back("after delay");  // must not run once the owner is gone
}

// The frame count is read on resumption, so the text shows in which frame the cancellation
// arrived.
Async::Task<> Report(Async::Task<> work, std::vector<std::string>* trace) {
    const bool cancelled = co_await Async::SuppressCancel(std::move(work));
    trace->push_back(cancelled ? "cancelled at " + std::to_string(Loop::MainLoop::Current()->FrameCount())
                               : "completed");
}

TEST_F(Cancellation, ATaskOfADestroyedObjectEndsCancelled) {
    std::vector<std::string> trace;
    auto owner = std::make_unique<Owner>();
    tasks.Start(Report(WorkUntilDone(owner->DestroyToken(), &trace), &trace));
    loop.RunFrames(10);
    owner.reset();  // the object is destroyed in frame 10
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "cancelled at 10"}));
    // The 1000 ms timer must go with the cancelled wait. Advancing by 2000 ms then shows that
    // nothing resumes late.
    EXPECT_EQ(loop.PendingTimers(), 0u);
    loop.Advance(2000);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(Cancellation, SuppressCancelReportsWhetherTheTaskWasCancelled) {
    std::vector<std::string> trace;
    Owner owner;
    tasks.Start(Report(WorkUntilDone(owner.DestroyToken(), &trace), &trace));
    loop.Advance(1100);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "after delay", "completed"}));
}

Async::Task<> Fails() {
    co_await Async::NextFrame();
    throw std::runtime_error("real failure");
}

TEST_F(Cancellation, SuppressCancelLetsOtherFailuresThrough) {
    // SuppressCancel turns just a cancellation into its bool result. This error passes through it
    // and is kept in the outer task until Result() rethrows it.
    auto t = Async::Start(Async::SuppressCancel(Fails()));
    loop.RunFrame();
    ASSERT_TRUE(t.IsDone());
    EXPECT_THROW(t.Result(), std::runtime_error);
}

// One form of wait for each kind. No frame runs between start and cancel in the test, so even the
// one-frame wait is still suspended then.
Async::Task<> WaitKind(int kind, Async::CancellationToken token) {
    switch (kind) {
        case 0:
            co_await Async::Delay(500, token);
            break;
        case 1:
            co_await Async::DelayUnscaled(500, token);
            break;
        case 2:
            co_await Async::DelayFrames(50, token);
            break;
        case 3:
            co_await Async::NextFrame(token);
            break;
        default:
            co_await Async::WaitUntil([] { return false; }, token);
            break;
    }
}

TEST_F(Cancellation, EveryWaitEndsAtOnceWithOperationCanceled) {
    for (int kind = 0; kind <= 4; ++kind) {
        // A source stays cancelled for good, so each kind needs a fresh one.
        Async::CancellationSource source;
        auto t = Async::Start(WaitKind(kind, source.Token()));
        ASSERT_FALSE(t.IsDone()) << kind;
        source.Cancel();
        ASSERT_TRUE(t.IsDone()) << kind;  // resumed inside Cancel(), not a frame later
        EXPECT_THROW(t.Result(), Async::OperationCanceled) << kind;

        // An already cancelled token throws without waiting.
        auto again = Async::Start(WaitKind(kind, source.Token()));
        ASSERT_TRUE(again.IsDone()) << kind;
        EXPECT_THROW(again.Result(), Async::OperationCanceled) << kind;
    }
    EXPECT_EQ(loop.PendingTimers(), 0u);
    loop.RunFrame();  // nothing left behind in the update list either
}

TEST_F(Cancellation, RegistrationsRunOnceInOrderAndUnregisterWhenDropped) {
    Async::CancellationSource source;
    Async::CancellationToken token = source.Token();
    std::vector<std::string> trace;
    Core::Subscription first = token.Register([&] { trace.push_back("first"); });
    Core::Subscription dropped = token.Register([&] { trace.push_back("dropped"); });
    Core::Subscription disposesLater;
    // The callback holds a reference to disposesLater, which is still empty here and is filled by
    // the next registration. When Cancel runs the callbacks in order, "second" empties it before
    // its own turn comes.
    Core::Subscription second = token.Register([&] {
        trace.push_back("second");
        disposesLater.Reset();  // a callback can withdraw one that has not run yet
    });
    disposesLater = token.Register([&] { trace.push_back("never"); });
    dropped.Reset();

    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    source.Cancel();  // idempotent
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));

    // Registering on a cancelled token runs at once.
    Core::Subscription late = token.Register([&] { trace.push_back("late"); });
    EXPECT_EQ(trace.back(), "late");
    EXPECT_THROW(token.ThrowIfCancellationRequested(), Async::OperationCanceled);
}

TEST_F(Cancellation, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    Core::LogCapture capture;
    Async::CancellationSource source;
    bool ran = false;
    // The failing callback is registered first, so the other one can run only if Cancel carries on
    // after the exception. Both subscriptions are kept in variables because dropping one
    // unregisters it.
    auto bad = source.Token().Register([] { throw std::runtime_error("callback broke"); });
    auto good = source.Token().Register([&] { ran = true; });
    source.Cancel();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Exception, "callback broke"));
}

TEST_F(Cancellation, ADefaultTokenIsNeverCancelledAndRegistrationsOutliveTheirSource) {
    Async::CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    // The callback would fail the test if it ran. Registering on a token without a source is
    // allowed and simply has no effect.
    Core::Subscription r = none.Register([] { FAIL(); });

    Core::Subscription orphan;
    {
        Async::CancellationSource source;
        // The subscription is moved out of the block and outlives the source, which ends without
        // being cancelled.
        orphan = source.Token().Register([] {});
    }
    orphan.Reset();  // its source is gone: nothing to do
}

}  // namespace
