/*
 * Checks that a task scope owns the coroutines started in it and destroys their frames when it
 * ends or its owner's token is cancelled. A shared counter shows when a frame is gone, a trace
 * shows whether a coroutine ran on, and the pending timers show whether its wait was withdrawn.
 * After ending a scope, tests advance the loop well past the old waits to prove that nothing
 * resumes. The captured log tells a quiet end from a reported failure.
 */
#include "platform/async/TaskScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Completion.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace {

class TaskScope : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    Core::LogCapture log;
};

// Lives in a task's frame: *frames counts the frames not yet destroyed.
struct FrameProbe {
    std::shared_ptr<int> frames;
    // The count goes up when the coroutine body starts, not when the task is created, so 1 also
    // proves that it ran.
    explicit FrameProbe(std::shared_ptr<int> f) : frames(std::move(f)) { ++*frames; }
    // Without copies, a frame adds and takes away exactly one.
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    ~FrameProbe() { --*frames; }
};

using Wait = std::function<Async::Task<>(Async::CancellationToken)>;

// The wait function is taken by value, so the callable and its captures stay in the frame for as
// long as the coroutine is suspended in it.
Async::Task<> WaitThenMark(std::shared_ptr<int> frames, Wait wait, Async::CancellationToken token,
                           std::vector<std::string>* trace) {
    FrameProbe probe(std::move(frames));
    co_await wait(token);
    trace->push_back("resumed");
}

// A coroutine of its own, so here the scope has to take down a chain: the outer frame, this one
// and its timer.
Async::Task<> Nested(Async::CancellationToken) {
    co_await Async::Delay(1000);
}

TEST_F(TaskScope, ItsTasksEndWithItWhereverTheyWait) {
    // Declared before the cases because one of them captures it by reference.
    Async::CompletionSource<> never;
    struct Case {
        const char* name;
        Wait wait;
        bool useToken;
    };
    const Case kCases[] = {
        {"delay", [](Async::CancellationToken) { return Async::Delay(1000); }, false},
        {"delay given the scope's token", [](Async::CancellationToken t) { return Async::Delay(1000, t); },
         true},
        {"frames", [](Async::CancellationToken) { return Async::DelayFrames(100); }, false},
        {"predicate", [](Async::CancellationToken) { return Async::WaitUntil([] { return false; }); }, false},
        {"completion", [&never](Async::CancellationToken) { return never.GetTask(); }, false},
        {"a task that waits", &Nested, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto frames = std::make_shared<int>(0);
        std::vector<std::string> trace;
        auto scope = std::make_unique<Async::TaskScope>();
        // Without the scope's token the wait knows nothing of the scope, so it can end only by the
        // destruction of its frame.
        const Async::CancellationToken token = c.useToken ? scope->Token() : Async::CancellationToken();
        EXPECT_TRUE(scope->Start(WaitThenMark(frames, c.wait, token, &trace)));
        // Three frames are too few for these waits to end, so the task is still suspended when the
        // scope goes.
        loop.RunFrames(3);
        ASSERT_EQ(*frames, 1);
        EXPECT_EQ(scope->Count(), 1u);

        scope.reset();
        EXPECT_EQ(*frames, 0) << "the frame goes with the scope";
        EXPECT_EQ(loop.PendingTimers(), 0u) << "its wait is withdrawn";
        loop.Advance(2000);
        never.TrySetResult();  // a completion that comes after the scope reaches nobody
        EXPECT_TRUE(trace.empty());
        EXPECT_TRUE(log.Lines().empty());
        // The source now has its result, and a later case waiting on it would finish at once. A
        // new one keeps the cases independent.
        never = Async::CompletionSource<>();
    }
}

Async::Task<> Finish(int ms, int* ended) {
    co_await Async::Delay(ms);
    ++*ended;
}

Async::Task<> FailAtOnce() {
    throw std::runtime_error("failed before its first wait");
    // Never reached, but its presence makes the function a coroutine. The exception is therefore
    // stored in the task and not thrown by the call that creates it.
    co_return;
}

TEST_F(TaskScope, FinishedTasksLeaveItAndFailuresAreLogged) {
    Async::TaskScope scope;
    int ended = 0;
    scope.Start(Finish(100, &ended));
    scope.Start(Finish(200, &ended));
    EXPECT_EQ(scope.Count(), 2u);
    // 150 ms lies between the two delays, so one task has left the scope and the other is still
    // counted.
    loop.Advance(150);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scope.Count(), 1u);
    loop.Advance(100);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(scope.Count(), 0u);

    // True means that the scope took the task, not that it succeeded: it has already failed and
    // left by the time Start returns.
    EXPECT_TRUE(scope.Start(FailAtOnce()));
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Exception, "failed before its first wait"));
}

TEST_F(TaskScope, TiedToAnOwnersTokenItEndsWithTheOwnerAndThenRefusesWork) {
    Async::CancellationSource owner;
    Async::TaskScope scope(owner.Token());
    auto frames = std::make_shared<int>(0);
    std::vector<std::string> trace;
    // The task gets an empty token, so the owner's cancellation can reach it only through the
    // scope. The frame is gone as soon as Cancel returns, without a loop step.
    scope.Start(WaitThenMark(
        frames, [](Async::CancellationToken) { return Async::Delay(100); }, {}, &trace));
    ASSERT_EQ(*frames, 1);

    owner.Cancel();
    EXPECT_TRUE(scope.IsCancelled());
    EXPECT_TRUE(scope.Token().IsCancellationRequested());
    EXPECT_EQ(*frames, 0);

    int ended = 0;
    // A refused task is not run at all. Even a delay of zero would have counted up during the 200
    // ms that follow.
    EXPECT_FALSE(scope.Start(Finish(0, &ended)));
    loop.Advance(200);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(trace.empty());

    // Tied to an owner that is already gone: spent from the start.
    Async::TaskScope late(owner.Token());
    EXPECT_TRUE(late.IsCancelled());
}

Async::Task<> StartSibling(Async::TaskScope* scope, int* ended) {
    // This runs while the scope is still inside the Start call for this very task, so the scope
    // has to accept a nested Start.
    scope->Start(Finish(50, ended));
    co_await Async::Delay(100);
    ++*ended;
}

Async::Task<> CloseOwner(std::unique_ptr<Async::TaskScope>* owner, std::shared_ptr<int> frames,
                         std::vector<std::string>* trace) {
    FrameProbe probe(std::move(frames));
    co_await Async::Delay(50);
    // The frame can't be freed while its code is running. The scope leaves it to run on to its
    // next wait and it is destroyed there, so the last line of this coroutine is not reached.
    owner->reset();  // the owner closes from inside its own task
    trace->push_back("went on after the scope went");
    co_await Async::Delay(50);
    trace->push_back("resumed after the scope went");
}

TEST_F(TaskScope, ItsOwnTasksMayStartTasksInItAndDestroyIt) {
    Async::TaskScope scope;
    int ended = 0;
    scope.Start(StartSibling(&scope, &ended));
    EXPECT_EQ(scope.Count(), 2u) << "the sibling joined the scope";
    loop.Advance(200);
    EXPECT_EQ(ended, 2);

    auto owner = std::make_unique<Async::TaskScope>();
    auto closer = std::make_shared<int>(0);
    auto sibling = std::make_shared<int>(0);
    std::vector<std::string> trace;
    owner->Start(CloseOwner(&owner, closer, &trace));
    owner->Start(WaitThenMark(
        sibling, [](Async::CancellationToken) { return Async::Delay(1000); }, {}, &trace));
    // 60 ms gets past the closer's first delay of 50 ms but not to the end of a second one. Both
    // counters are already zero here, so the closer went without its second delay running out.
    loop.Advance(60);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(*sibling, 0) << "a waiting task goes at once";
    EXPECT_EQ(*closer, 0) << "the running one goes at its next wait";
    EXPECT_EQ(trace, std::vector<std::string>{"went on after the scope went"});
    loop.Advance(200);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(loop.PendingTimers(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

Async::Task<int> Later(int ms) {
    co_await Async::Delay(ms);
    co_return ms;
}

// Awaiting through a pointer leaves the task with the caller, so it outlives this coroutine.
Async::Task<> AwaitElsewhere(Async::Task<int>* hot, std::vector<std::string>* trace) {
    (void)co_await *hot;
    trace->push_back("resumed");
}

TEST_F(TaskScope, ATaskOwnedElsewhereDoesNotResumeTheGoneTaskThatAwaitedIt) {
    Async::Task<int> hot = Async::Start(Later(100));
    std::vector<std::string> trace;
    {
        Async::TaskScope scope;
        scope.Start(AwaitElsewhere(&hot, &trace));
    }
    // The awaited task keeps its own timer and finishes at 100 ms. By then the frame that awaited
    // it is destroyed, and resuming it would touch freed memory.
    loop.Advance(200);
    ASSERT_TRUE(hot.IsDone());
    EXPECT_EQ(hot.Result(), 100);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
