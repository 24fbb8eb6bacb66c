/*
 * Checks in which frame and in what order timed, frame-counted and predicate waits resume, and how
 * WhenAll joins tasks. Small coroutines wait and then record their name and the loop's frame
 * count. The tests step the loop by hand, so time is simulated and the frame numbers are exact.
 * Starting a task runs it up to its first wait, so the order of the Start calls matters for waits
 * that end in the same frame.
 */
#include "platform/async/Delay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/TaskScope.h"
#include "platform/loop/MainLoop.h"

namespace {

class Delay : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    Async::TaskScope scope;
};

struct Resumed {
    std::string name;
    int64_t frame;
};

// The name is taken by value because the coroutine frame must own it across the wait. The output
// vector is only pointed to and has to outlive the task.
Async::Task<> WaitAndRecord(int ms, std::string name, std::vector<Resumed>* out) {
    co_await Async::Delay(ms);
    out->push_back({name, Loop::MainLoop::Current()->FrameCount()});
}

Async::Task<> WaitUnscaledAndRecord(int ms, std::string name, std::vector<Resumed>* out) {
    co_await Async::DelayUnscaled(ms);
    out->push_back({name, Loop::MainLoop::Current()->FrameCount()});
}

Async::Task<> WaitFramesAndRecord(int frames, std::string name, std::vector<Resumed>* out) {
    co_await Async::DelayFrames(frames);
    out->push_back({name, Loop::MainLoop::Current()->FrameCount()});
}

// Drops the frames so that a test can compare the order alone.
std::vector<std::string> Names(const std::vector<Resumed>& r) {
    std::vector<std::string> names;
    for (const Resumed& x : r) {
        names.push_back(x.name);
    }
    return names;
}

TEST_F(Delay, ResumesOnTheFirstFrameWhoseGameTimeReachesTheEnd) {
    // Frames at 60 fps end at 16666, 33333, 50000, ... us.
    struct Case {
        int fps;
        int ms;
        int64_t frame;
    };
    // At 60 fps, 17 ms is 17000 us: frame 1 ends at 16666, too early, so frame 2 resumes it.
    // Reaching the end exactly is enough, as 50 ms shows with frame 3. Zero and negative delays
    // still wait for the next frame.
    constexpr Case kCases[] = {
        {60, 0, 1},  {60, 16, 1},    {60, 17, 2},  {60, 33, 2},      {60, 34, 3},
        {60, 50, 3}, {60, 1000, 60}, {30, 100, 3}, {144, 1000, 144}, {60, -5, 1},
    };
    for (const Case& c : kCases) {
        // A new loop starts counting at zero, so the expected frames are absolute. The coroutine
        // reads the current loop, which has to be this one and not the fixture's.
        Loop::MainLoop fresh;
        Async::TaskScope waits;
        fresh.SetTargetFrameRate(c.fps);
        std::vector<Resumed> resumed;
        waits.Start(WaitAndRecord(c.ms, "d", &resumed));
        // The limit ends the run if the delay never resumes, and the size check below then reports
        // the case.
        fresh.RunUntil([&] { return !resumed.empty(); }, 5000);
        ASSERT_EQ(resumed.size(), 1u) << c.fps << " fps, " << c.ms << " ms";
        EXPECT_EQ(resumed[0].frame, c.frame) << c.fps << " fps, " << c.ms << " ms";
    }
}

TEST_F(Delay, DelaysDueInOneFrameResumeInTheOrderTheyStarted) {
    std::vector<Resumed> resumed;
    // Started in one frame with equal lengths.
    for (const char* name : {"a", "b", "c"}) {
        scope.Start(WaitAndRecord(110, name, &resumed));
    }
    loop.RunFrame();  // 16.7 ms
    // Started later with shorter lengths, but due in the same frame (frame 7, 116.7 ms) as a, b, c.
    scope.Start(WaitAndRecord(90, "d", &resumed));
    // Counted from frame 1 at 16.7 ms, "d" is due at 106.7 ms and "e" at 101.7 ms, both after
    // frame 6 at 100 ms. "e" is due before "d" and "a", yet comes after them: within a frame the
    // start order counts, not the exact due time. "f" gets to frame 7 as 1 + 6.
    scope.Start(WaitUnscaledAndRecord(85, "e", &resumed));
    scope.Start(WaitFramesAndRecord(6, "f", &resumed));
    loop.RunFrames(10);
    EXPECT_EQ(Names(resumed), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    for (const Resumed& r : resumed) {
        EXPECT_EQ(r.frame, 7) << r.name;
    }
}

TEST_F(Delay, GameDelaysStopWithTimeScaleButUnscaledOnesGoOn) {
    std::vector<Resumed> resumed;
    loop.SetTimeScale(0.0f);
    scope.Start(WaitAndRecord(100, "game", &resumed));
    scope.Start(WaitUnscaledAndRecord(100, "unscaled", &resumed));
    loop.Advance(1000);
    EXPECT_EQ(Names(resumed), (std::vector<std::string>{"unscaled"}));
    // At double speed 50 ms of loop time give 100 ms of game time. That is the whole delay, since
    // it made no progress while the scale was zero.
    loop.SetTimeScale(2.0f);
    loop.Advance(50);
    EXPECT_EQ(Names(resumed), (std::vector<std::string>{"unscaled", "game"}));
}

TEST_F(Delay, FrameDelaysCountFramesFromTheirStart) {
    std::vector<Resumed> resumed;
    // Running five frames first tells a count from the start apart from an absolute frame number:
    // 5 + 3 is 8, and zero frames give 5 + 1.
    loop.RunFrames(5);
    scope.Start(WaitFramesAndRecord(3, "three", &resumed));
    scope.Start(WaitFramesAndRecord(0, "zero counts as one", &resumed));
    loop.RunFrames(5);
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_EQ(resumed[0].name, "zero counts as one");
    EXPECT_EQ(resumed[0].frame, 6);
    EXPECT_EQ(resumed[1].frame, 8);
}

Async::Task<int> Leaf(int x, std::vector<std::string>* trace) {
    trace->push_back("leaf start " + std::to_string(Loop::MainLoop::Current()->FrameCount()));
    co_await Async::NextFrame();
    trace->push_back("leaf end " + std::to_string(Loop::MainLoop::Current()->FrameCount()));
    co_return x * 2;
}

// The first leaf gives 2 and the second 20, so the sum passed up is 22.
Async::Task<int> Middle(std::vector<std::string>* trace) {
    const int a = co_await Leaf(1, trace);
    co_await Async::Delay(100);
    const int b = co_await Leaf(10, trace);
    co_return a + b;
}

Async::Task<> Root(std::vector<std::string>* trace, int* out) {
    *out = co_await Middle(trace);
    trace->push_back("root end " + std::to_string(Loop::MainLoop::Current()->FrameCount()));
}

TEST_F(Delay, ATaskChainRunsAcrossFramesAndPassesResultsUp) {
    std::vector<std::string> trace;
    int result = 0;
    Async::Task<> root = Root(&trace, &result);
    EXPECT_TRUE(trace.empty());  // lazy: nothing runs before it starts
    // Start takes the task over and returns it started, so it is moved in and assigned back to the
    // same variable.
    root = Async::Start(std::move(root));
    // One Start call runs through all three coroutines down to the leaf's wait, before any frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"leaf start 0"}));
    loop.RunFrames(20);
    EXPECT_TRUE(root.IsDone());
    EXPECT_EQ(result, 22);
    // Frame 1: first leaf ends; 100 ms later (frame 7) the second leaf starts, ends in frame 8.
    EXPECT_EQ(trace, (std::vector<std::string>{"leaf start 0", "leaf end 1", "leaf start 7", "leaf end 8",
                                               "root end 8"}));
}

Async::Task<> FailAfter(int ms, std::string message) {
    co_await Async::Delay(ms);
    throw std::runtime_error(message);
}

Async::Task<int> Value(int ms, int v) {
    co_await Async::Delay(ms);
    co_return v;
}

Async::Task<> Mark(int ms, std::vector<Resumed>* out, std::string name) {
    co_await Async::Delay(ms);
    out->push_back({name, Loop::MainLoop::Current()->FrameCount()});
}

TEST_F(Delay, WhenAllRunsTasksTogetherAndEndsWithTheLast) {
    std::vector<Resumed> resumed;
    std::vector<Async::Task<>> tasks;
    tasks.push_back(Mark(500, &resumed, "slow"));
    tasks.push_back(Mark(100, &resumed, "fast"));
    tasks.push_back(Mark(300, &resumed, "mid"));
    Async::Task<> all = Async::Start(Async::WhenAll(std::move(tasks)));
    loop.RunUntil([&] { return all.IsDone(); }, 2000);
    ASSERT_TRUE(all.IsDone());
    // One after another they would take 500 + 100 + 300 ms, which is 54 frames.
    EXPECT_EQ(loop.FrameCount(), 30);  // 500 ms: they ran side by side, not one after another
    EXPECT_EQ(Names(resumed), (std::vector<std::string>{"fast", "mid", "slow"}));
    EXPECT_NO_THROW(all.Result());

    // With an empty list there is nothing to wait for, so the joined task is done without a frame.
    Async::Task<> none = Async::Start(Async::WhenAll(std::vector<Async::Task<>>{}));
    EXPECT_TRUE(none.IsDone());
}

TEST_F(Delay, WhenAllRethrowsTheFirstFailureInListOrderAfterAllEnded) {
    std::vector<Resumed> resumed;
    std::vector<Async::Task<>> tasks;
    // The list order differs from the order in time: "third" fails at 100 ms and "second" at 200
    // ms, but "second" stands earlier in the list and is the one rethrown.
    tasks.push_back(Mark(300, &resumed, "survivor"));
    tasks.push_back(FailAfter(200, "second"));
    tasks.push_back(FailAfter(100, "third"));
    Async::Task<> all = Async::Start(Async::WhenAll(std::move(tasks)));
    // Both failures have happened by 250 ms, while the survivor still has 50 ms to go.
    loop.Advance(250);
    EXPECT_FALSE(all.IsDone());  // failures do not cut the others short
    loop.Advance(100);
    ASSERT_TRUE(all.IsDone());
    EXPECT_EQ(resumed.size(), 1u);
    try {
        all.Result();
        ADD_FAILURE() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");
    }
}

Async::Task<std::string> Text(int ms, std::string s) {
    co_await Async::Delay(ms);
    co_return s;
}

Async::Task<> Nothing(int ms) {
    co_await Async::Delay(ms);
}

TEST_F(Delay, TypedWhenAllMixesTypes) {
    // The results come in argument order although the second task ends first. A task without a
    // value fills its place with std::monostate.
    auto all = Async::Start(Async::WhenAll(Value(300, 7), Text(100, "x"), Nothing(200)));
    loop.Advance(400);
    ASSERT_TRUE(all.IsDone());
    auto [number, text, none] = all.Result();
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(none, std::monostate{});
}

// Shared by the test's setter and the coroutine's predicate. The test clears it at its start and
// end so that no value carries over to another run.
bool g_flag = false;

Async::Task<> WaitFlag(int64_t* frame) {
    co_await Async::WaitUntil([] { return g_flag; });
    *frame = Loop::MainLoop::Current()->FrameCount();
}

TEST_F(Delay, WaitUntilChecksOncePerFrameInTheUpdatePhase) {
    g_flag = false;
    int64_t frame = -1;
    // The order of -100 puts the setter before the waiter's check. If the flag were set after that
    // check, the waiter would see it a frame later, in frame 5.
    auto setter = loop.AddUpdate(-100, [&] {
        if (loop.FrameCount() == 4) {
            g_flag = true;  // set in update before the waiter's check (order 0) in the same frame
        }
    });
    auto t = Async::Start(WaitFlag(&frame));
    loop.RunFrames(6);
    EXPECT_TRUE(t.IsDone());
    EXPECT_EQ(frame, 4);

    // Already true: goes on at once.
    auto at = Async::Start(WaitFlag(&frame));
    EXPECT_TRUE(at.IsDone());
    g_flag = false;
}

Async::Task<> WaitThrowing() {
    // The predicate returns false when first checked at frame 0, so the coroutine really suspends.
    // It then throws from a check made by the loop in frame 2.
    co_await Async::WaitUntil([] {
        if (Loop::MainLoop::Current()->FrameCount() >= 2) {
            throw std::runtime_error("predicate broke");
        }
        return false;
    });
}

TEST_F(Delay, WaitUntilPassesAPredicateFailureToTheAwaiter) {
    auto t = Async::Start(WaitThrowing());
    // The loop itself must survive the throwing predicate: this call returns normally and the
    // exception waits in the task.
    loop.RunFrames(3);
    ASSERT_TRUE(t.IsDone());
    EXPECT_THROW(t.Result(), std::runtime_error);
}

}  // namespace
