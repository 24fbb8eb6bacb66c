/*
 * Checks the life of a single task: lazy until started, run once, its result or exception kept for
 * whoever awaits or reads it, and its frame destroyed with it. Coroutines carry a counting object
 * or raise a counter, so that tests can see when a frame lives and how often a body begins. Tasks
 * are started directly or handed to a scope, and the loop is stepped one or more frames to let
 * them end. Failures surface through Result, through an awaiting coroutine or, for a scope, in the
 * log.
 */
#include "platform/async/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Delay.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace {

class Task : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    Async::TaskScope tasks;
};

// Counts its live copies: shows when a coroutine frame (which holds one) is destroyed.
struct Tracker {
    std::shared_ptr<int> live;
    explicit Tracker(std::shared_ptr<int> l) : live(std::move(l)) { ++*live; }
    Tracker(const Tracker& o) : live(o.live) { ++*live; }
    // A move counts as one more and leaves the pointer in its source, because the source is still
    // destroyed later and its destructor reads that pointer to count down.
    Tracker(Tracker&& o) noexcept : live(o.live) { ++*live; }
    ~Tracker() { --*live; }
};

// The returned count is read while the frame still holds its own tracker, so it is 1 when no other
// copy is left.
Async::Task<int> Hold(Tracker tracker, int ms, bool* resumed) {
    co_await Async::Delay(ms);
    *resumed = true;
    co_return *tracker.live;
}

TEST_F(Task, DestroyingANeverStartedTaskDestroysItsFrame) {
    auto live = std::make_shared<int>(0);
    bool resumed = false;
    {
        Async::Task<int> t = Hold(Tracker(live), 10, &resumed);
        // The temporary was moved into the frame and ended with the statement above, so just the
        // frame's copy is counted.
        EXPECT_EQ(*live, 1);  // the frame holds the argument
        EXPECT_FALSE(t.IsStarted());
    }
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(loop.PendingTimers(), 0u);
}

TEST_F(Task, DestroyingASuspendedTaskWithdrawsItsWait) {
    auto live = std::make_shared<int>(0);
    bool resumed = false;
    {
        Async::Task<int> t = Async::Start(Hold(Tracker(live), 100, &resumed));
        // The task has run up to its delay and owns one timer. Leaving the block must remove both
        // the timer and the frame.
        EXPECT_EQ(loop.PendingTimers(), 1u);
    }
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(loop.PendingTimers(), 0u);
    loop.Advance(200);
    EXPECT_FALSE(resumed);
}

TEST_F(Task, AHotTaskKeepsItsResultUntilAwaitedOrRead) {
    bool resumed = false;
    auto live = std::make_shared<int>(0);
    Async::Task<int> t = Async::Start(Hold(Tracker(live), 50, &resumed));
    // Reading too early throws and does not wait or use up the task: the same call gives the
    // result further down.
    EXPECT_THROW(t.Result(), std::logic_error);  // not finished yet
    loop.Advance(100);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 1);
}

Async::Task<> Throw(std::string message) {
    co_await Async::NextFrame();
    throw std::runtime_error(message);
}

// The inner task is taken by value, so this frame owns it until the end. The text is copied into a
// new string before the caught exception goes away.
Async::Task<std::string> CatchFrom(Async::Task<> inner) {
    try {
        co_await std::move(inner);
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
}

TEST_F(Task, AnExceptionReachesTheAwaiter) {
    auto t = Async::Start(CatchFrom(Throw("boom")));
    loop.RunFrame();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), "caught boom");
}

Async::Task<> AwaitEmpty() {
    Async::Task<> empty;
    co_await std::move(empty);
}

TEST_F(Task, AwaitingAnEmptyTaskFailsInTheAwaiter) {
    auto t = Async::Start(AwaitEmpty());
    // The error arises inside the awaiting coroutine and is stored there, so Start itself does not
    // throw and no frame is needed.
    ASSERT_TRUE(t.IsDone());
    EXPECT_THROW(t.Result(), std::logic_error);
}

Async::Task<> Cancelled() {
    co_await Async::NextFrame();
    throw Async::OperationCanceled();
}

TEST_F(Task, AScopeLogsAFailureButNotACancellation) {
    struct Case {
        const char* name;
        // A function and not a finished task, so that the table stays constant and a task is made
        // when its case runs, with the log capture already in place.
        Async::Task<> (*make)();
        bool logged;
    };
    const Case kCases[] = {
        {"failure", [] { return Throw("forgotten failure"); }, true},
        {"cancellation", [] { return Cancelled(); }, false},
    };
    for (const Case& c : kCases) {
        Core::LogCapture capture;
        tasks.Start(c.make());
        EXPECT_TRUE(capture.Lines().empty()) << c.name;  // nothing before it ends
        loop.RunFrame();
        EXPECT_EQ(capture.Contains(Core::LogLevel::Exception, "forgotten failure"), c.logged) << c.name;
        // Wider than the check before it: a cancellation must not appear as an error with some
        // other text either.
        EXPECT_EQ(capture.Any(Core::LogLevel::Error), c.logged) << c.name;
    }
}

Async::Task<> Immediate(int* ran) {
    ++*ran;
    co_return;
}

TEST_F(Task, AScopeStartsTheTaskAtOnceAndOwnsIt) {
    int ran = 0;
    Async::Task<> t = Immediate(&ran);
    EXPECT_EQ(ran, 0);
    tasks.Start(std::move(t));
    EXPECT_EQ(ran, 1);
    // Handing the task over empties the variable, so the second Start has nothing to run and
    // returns false.
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_FALSE(tasks.Start(std::move(t)));  // an empty task: nothing happens

    // A hot task that has finished can still be handed over.
    Async::Task<> hot = Async::Start(Immediate(&ran));
    tasks.Start(std::move(hot));
    // The body ran once in Async::Start. Handing over the finished task must not run it again,
    // which would make this 3.
    EXPECT_EQ(ran, 2);
}

TEST_F(Task, AScopeReleasesTasksStillWaitingWhenItGoes) {
    auto live = std::make_shared<int>(0);
    bool resumed = false;
    {
        // Declared before the scope, so the scope ends first and its task withdraws from a loop
        // that still exists. The delay is far longer than one frame, so the task is certainly
        // waiting.
        Loop::MainLoop inner;
        Async::TaskScope scope;
        scope.Start(Hold(Tracker(live), 100000, &resumed));
        inner.RunFrame();
        EXPECT_EQ(*live, 1);
    }
    EXPECT_EQ(*live, 0);
    EXPECT_FALSE(resumed);
}

// The counter goes up before the first wait, so it shows how often the body began, whether or not
// it finished.
Async::Task<int> Counted(int* starts) {
    ++*starts;
    co_await Async::NextFrame();
    co_return 5;
}

Async::Task<int> AwaitTwiceInSequence(Async::Task<int>* hot) {
    const int a = co_await *hot;  // a hot task awaited later gives its result
    co_return a;
}

TEST_F(Task, AStartedTaskRunsOnceWhenAwaitedLater) {
    int starts = 0;
    Async::Task<int> hot = Async::Start(Counted(&starts));
    EXPECT_EQ(starts, 1);
    auto outer = Async::Start(AwaitTwiceInSequence(&hot));
    EXPECT_FALSE(outer.IsDone());
    // One frame is enough for both: the inner task ends in it and resumes the outer one straight
    // away.
    loop.RunFrame();
    ASSERT_TRUE(outer.IsDone());
    EXPECT_EQ(outer.Result(), 5);
    // Still 1: awaiting a task that is already running joins it and does not start it again.
    EXPECT_EQ(starts, 1);

    // Already finished before the await: no suspension.
    Async::Task<int> done = Async::Start(Counted(&starts));
    loop.RunFrame();
    auto late = Async::Start(AwaitTwiceInSequence(&done));
    EXPECT_TRUE(late.IsDone());
}

}  // namespace
