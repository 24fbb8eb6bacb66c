/*
 * Checks that a completion source hands one outcome to its waiters. Tests start coroutines on
 * tasks from GetTask, set the outcome and look at the results at once, since waiters resume inside
 * the TrySet call. No frame has to run for this. The lifetime tests destroy a waiter before the
 * outcome, or the source while it is resuming its waiters.
 */
#include "platform/async/Completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/TaskScope.h"
#include "platform/loop/MainLoop.h"

namespace {

class CompletionSource : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    Async::TaskScope tasks;
};

// Turns the three possible outcomes into text. Handlers are tried in order, so a cancellation gets
// its fixed text even if its type is also a std::exception.
Async::Task<> Collect(Async::Task<std::string> t, std::string name, std::vector<std::string>* out) {
    try {
        out->push_back(name + ":" + co_await std::move(t));
    } catch (const Async::OperationCanceled&) {
        out->push_back(name + ":cancelled");
    } catch (const std::exception& e) {
        out->push_back(name + ":" + e.what());
    }
}

TEST_F(CompletionSource, EveryWaiterGetsTheOutcomeInTheOrderTheyWaited) {
    struct Case {
        const char* name;
        int how;  // 0 result, 1 exception, 2 cancelled
        const char* outcome;
    };
    constexpr Case kCases[] = {
        {"result", 0, "done"}, {"exception", 1, "failed"}, {"cancelled", 2, "cancelled"}};
    for (const Case& c : kCases) {
        Async::CompletionSource<std::string> source;
        std::vector<std::string> out;
        tasks.Start(Collect(source.GetTask(), "a", &out));
        tasks.Start(Collect(source.GetTask(), "b", &out));
        // Both waiters are suspended by now. An entry here would mean that one went on without an
        // outcome.
        EXPECT_TRUE(out.empty()) << c.name;
        bool first = false;
        if (c.how == 0) {
            first = source.TrySetResult("done");
        } else if (c.how == 1) {
            first = source.TrySetException(std::make_exception_ptr(std::runtime_error("failed")));
        } else {
            first = source.TrySetCanceled();
        }
        EXPECT_TRUE(first) << c.name;
        const std::string o = c.outcome;
        EXPECT_EQ(out, (std::vector<std::string>{"a:" + o, "b:" + o})) << c.name;  // inline, in order
        EXPECT_TRUE(source.IsCompleted());

        // Later calls lose; a late waiter gets the same outcome at once.
        EXPECT_FALSE(source.TrySetResult("again"));
        EXPECT_FALSE(source.TrySetCanceled());
        tasks.Start(Collect(source.GetTask(), "c", &out));
        EXPECT_EQ(out.back(), "c:" + o) << c.name;
    }
}

Async::Task<> Wait(Async::Task<> t, int* done) {
    co_await std::move(t);
    ++*done;
}

TEST_F(CompletionSource, AWaiterDestroyedBeforeTheResultLeavesQuietly) {
    Async::CompletionSource<> source;
    int done = 0;
    { auto gone = Async::Start(Wait(source.GetTask(), &done)); }
    auto kept = Async::Start(Wait(source.GetTask(), &done));
    EXPECT_TRUE(source.TrySetResult());
    // One, not two: the first task was destroyed at the end of its block, before the result was
    // set.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(kept.IsDone());
}

// The holder points to the variable that owns the source. This coroutine's frame belongs to the
// scope instead, so it can still count itself after the reset.
Async::Task<> DropSourceWhenResumed(Async::Task<> t, std::unique_ptr<Async::CompletionSource<>>* holder,
                                    int* done) {
    co_await std::move(t);
    holder->reset();  // the waiter destroys the source that resumed it
    ++*done;
}

TEST_F(CompletionSource, AWaiterMayDestroyTheSourceThatResumedIt) {
    auto holder = std::make_unique<Async::CompletionSource<>>();
    int done = 0;
    tasks.Start(DropSourceWhenResumed(holder->GetTask(), &holder, &done));
    // This second waiter is still queued when the first one destroys the source in the middle of
    // TrySetResult. It has to be resumed all the same, which makes the count 2.
    tasks.Start(Wait(holder->GetTask(), &done));
    holder->TrySetResult();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(holder, nullptr);
}

}  // namespace
