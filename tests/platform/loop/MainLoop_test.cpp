/*
 * Pins down what a frame of the main loop does and in which order: pollers, posted work, fixed
 * steps, timers, updates, late updates, then end-of-frame work. Callbacks append names to the
 * shared trace, which is compared with the expected order after one or more frames. With the
 * virtual clock time advances by a fixed amount per frame, so times and frame counts can be
 * compared exactly. Handles are kept in local variables because destroying one removes its
 * callback.
 */
#include "platform/loop/MainLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

// Has the same name as the class under test, so tests write Loop::MainLoop for the real type.
class MainLoop : public ::testing::Test {
protected:
    // Built with the defaults, a virtual clock at 60 frames per second; the frame counts and times
    // below rest on that.
    Loop::MainLoop loop;
    std::vector<std::string> trace;
};

TEST_F(MainLoop, RunsThePhasesOfAFrameInOrder) {
    // Two frames at 60 fps reach 33.3 ms: the second frame holds the first 20 ms fixed step.
    loop.RunFrame();
    // The callbacks are registered in another order than the one they run in, so the trace can't
    // come out right by registration order. Returning false tells the loop that this poller is
    // idle.
    auto poller = loop.AddPoller([&](int) {
        trace.push_back("poll");
        return false;
    });
    auto late = loop.AddLateUpdate(0, [&] { trace.push_back("late"); });
    auto update = loop.AddUpdate(0, [&] { trace.push_back("update"); });
    auto fixed = loop.AddFixedUpdate([&] { trace.push_back("fixed"); });
    // One frame has run, so the current frame number is 1 and the timer is due in frame 2, the one
    // traced below.
    loop.AddTimerAt(loop.Now(Loop::TimeKind::Frame) + 1, Loop::TimeKind::Frame,
                    [&] { trace.push_back("timer"); });
    loop.AtEndOfFrame([&] { trace.push_back("end"); });
    loop.Post([&] { trace.push_back("posted"); });

    loop.RunFrame();

    EXPECT_EQ(trace, (std::vector<std::string>{"poll", "posted", "fixed", "timer", "update", "late", "end"}));
}

TEST_F(MainLoop, VirtualClockKeepsExactTimeAtEveryFrameRate) {
    struct Case {
        int fps;
        int64_t firstFrameUs;
    };
    // The first frame is a second divided by the rate, cut to whole microseconds: 1000000 / 7 =
    // 142857.
    constexpr Case kCases[] = {{60, 16666}, {30, 33333}, {144, 6944}, {7, 142857}};
    for (const Case& c : kCases) {
        Loop::MainLoop fresh;
        fresh.SetTargetFrameRate(c.fps);
        fresh.RunFrame();
        EXPECT_EQ(fresh.Now(Loop::TimeKind::Unscaled), c.firstFrameUs) << c.fps;
        // fps frames make exactly one second: no drift from the rounded frame length.
        fresh.RunFrames(c.fps - 1);
        // Adding up cut frame lengths would fall short: 60 times 16666 is 999960. The time has to
        // be worked out from the number of frames, not from a running sum.
        EXPECT_EQ(fresh.Now(Loop::TimeKind::Game), 1000000) << c.fps;
        EXPECT_EQ(fresh.Time(), 1.0) << c.fps;
        EXPECT_EQ(fresh.RealTime(), 1.0) << c.fps;
        // Advance takes milliseconds and runs the frames that fit, here one more second's worth,
        // so the frame count doubles.
        fresh.Advance(1000);
        EXPECT_EQ(fresh.FrameCount(), 2 * c.fps) << c.fps;
        EXPECT_EQ(fresh.Now(Loop::TimeKind::Unscaled), 2000000) << c.fps;
    }
}

TEST_F(MainLoop, ChangingTheFrameRateKeepsTheTimeReached) {
    loop.RunFrames(30);  // 0.5 s at 60 fps
    loop.SetTargetFrameRate(10);
    loop.RunFrames(5);
    // 30 frames at 60 per second and 5 at 10 per second make half a second each. Applying the new
    // rate to the whole frame count would give 3.5 s instead.
    EXPECT_EQ(loop.Now(Loop::TimeKind::Unscaled), 1000000);
    EXPECT_FLOAT_EQ(loop.DeltaTime(), 0.1f);
}

TEST_F(MainLoop, TimeScaleMovesGameTimeOnly) {
    loop.SetTimeScale(0.5f);
    loop.RunFrames(60);
    EXPECT_DOUBLE_EQ(loop.UnscaledTime(), 1.0);
    // Compared with a tolerance, which leaves room for rounding when a frame's length is scaled.
    EXPECT_NEAR(loop.Time(), 0.5, 1e-5);
    EXPECT_NEAR(loop.DeltaTime(), 1.0f / 120.0f, 1e-6);

    loop.SetTimeScale(0.0f);
    int fixedSteps = 0;
    auto fixed = loop.AddFixedUpdate([&] { ++fixedSteps; });
    const double frozen = loop.Time();
    // At scale 0 frames still run, but game time stands still, and so no fixed step falls due.
    loop.RunFrames(60);
    EXPECT_EQ(loop.Time(), frozen);
    EXPECT_EQ(fixedSteps, 0);
    EXPECT_EQ(loop.DeltaTime(), 0.0f);

    // A negative scale is raised to 0, which keeps game time from running backwards.
    loop.SetTimeScale(-3.0f);
    EXPECT_EQ(loop.TimeScale(), 0.0f);
}

TEST_F(MainLoop, FixedStepsFollowGameTime) {
    int steps = 0;
    auto fixed = loop.AddFixedUpdate([&] { ++steps; });
    loop.RunFrames(60);
    // The 50th step falls due at exactly 1000000 µs, the time of frame 60. A clock that lost the
    // fractions would stand at 999960 and give 49.
    EXPECT_EQ(steps, 50);  // 1 s of 20 ms steps
    EXPECT_FLOAT_EQ(loop.FixedDeltaTime(), 0.02f);
}

// Registered as c, a, d, b: the lower order number runs first, and c5 comes before d5 because
// equal numbers keep their registration order.
TEST_F(MainLoop, UpdatesRunByOrderThenRegistration) {
    auto c = loop.AddUpdate(5, [&] { trace.push_back("c5"); });
    auto a = loop.AddUpdate(-1, [&] { trace.push_back("a-1"); });
    auto d = loop.AddUpdate(5, [&] { trace.push_back("d5"); });
    auto b = loop.AddUpdate(0, [&] { trace.push_back("b0"); });
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a-1", "b0", "c5", "d5"}));
}

TEST_F(MainLoop, ChangesDuringTheUpdatePhaseTakeEffectSafely) {
    // Declared ahead of the callbacks, which capture these handles by reference and change them
    // while the loop is going through its updates.
    Core::Subscription second;
    Core::Subscription added;
    auto first = loop.AddUpdate(0, [&] {
        trace.push_back("first");
        second.Reset();  // removed before it ran this frame: it does not run
        // The check keeps the callback from being added again in later frames. Its order -10 puts
        // it ahead of "first", but it still has to wait for the next frame.
        if (!added.IsActive()) {
            added = loop.AddUpdate(-10, [&] { trace.push_back("added"); });  // from the next frame on
        }
    });
    second = loop.AddUpdate(1, [&] { trace.push_back("second"); });
    Core::Subscription self;
    self = loop.AddUpdate(2, [&] {
        trace.push_back("self");
        self.Reset();  // removing itself while running is safe
    });

    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "self"}));
    trace.clear();
    loop.RunFrame();
    // "second" and "self" are gone for good, and "added" now runs first because of its lower
    // order.
    EXPECT_EQ(trace, (std::vector<std::string>{"added", "first"}));
}

TEST_F(MainLoop, HandlesRemoveOnDestructionAndReleaseKeeps) {
    int kept = 0;
    int dropped = 0;
    {
        auto keep = loop.AddLateUpdate(0, [&] { ++kept; });
        // Release() gives up the handle without removing the callback, so it outlives the block.
        keep.Release();
        auto drop = loop.AddLateUpdate(0, [&] { ++dropped; });
        // The move passes on the duty to remove: when moved dies at the end of the block the
        // callback goes, before a frame has run it.
        Core::Subscription moved = std::move(drop);
    }
    loop.RunFrames(2);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 0);

    // A handle that outlives its loop is harmless.
    Core::Subscription late;
    {
        Loop::MainLoop other;
        late = other.AddUpdate(0, [] {});
    }
    // The handle has to notice that its loop is gone, so that the Reset() below does not reach
    // into a destroyed object.
    EXPECT_FALSE(late.IsActive());
    late.Reset();
}

// The two queues treat work added while they run differently. Posted work waits for the next
// frame, so a callback that posts itself again can't hold up the frame. End-of-frame work is run
// until nothing is left, so what it adds still belongs to the same frame.
TEST_F(MainLoop, PostedWorkRunsAtTheNextFrameStartAndEndOfFrameWorkInTheSameFrame) {
    loop.Post([&] {
        trace.push_back("posted1");
        loop.Post([&] { trace.push_back("posted2"); });  // one frame later
    });
    auto update = loop.AddUpdate(0, [&] {
        // The count is already 1 during the first frame, so it goes up before the updates run.
        if (loop.FrameCount() == 1) {
            loop.AtEndOfFrame([&] {
                trace.push_back("end1");
                loop.AtEndOfFrame([&] { trace.push_back("end1b"); });  // a destroy that destroys more
            });
        }
    });
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"posted1", "end1", "end1b"}));
    loop.RunFrame();
    EXPECT_EQ(trace.back(), "posted2");
}

TEST_F(MainLoop, TimersDueInOneFrameRunInStartOrderWhateverTheirDueTimeOrClock) {
    // At 60 fps frame 3 is 50 ms. All four fall due in frame 3, with different due times and clocks.
    loop.AddTimer(0.040, Loop::TimeKind::Game, [&] { trace.push_back("game40"); });
    loop.RunFrame();  // 16.7 ms
    loop.AddTimer(0.050, Loop::TimeKind::Unscaled, [&] { trace.push_back("unscaled50"); });
    loop.AddTimer(0.035, Loop::TimeKind::Game, [&] { trace.push_back("game35"); });
    loop.AddTimer(3, Loop::TimeKind::Frame, [&] { trace.push_back("frame3"); });
    const Loop::TimerId cancelled =
        loop.AddTimer(0.040, Loop::TimeKind::Game, [&] { trace.push_back("cancelled"); });
    // A cancelled timer must neither run nor stay in the count of pending timers checked at the
    // end.
    loop.CancelTimer(cancelled);
    loop.CancelTimer(cancelled);  // a spent id is ignored
    loop.RunFrame();
    EXPECT_TRUE(trace.empty());
    loop.RunFrame();
    // The names come in the order of the AddTimer calls.
    EXPECT_EQ(trace, (std::vector<std::string>{"game40", "unscaled50", "game35", "frame3"}));
    EXPECT_EQ(loop.PendingTimers(), 0u);
}

// A due time of 0 has already passed, so nothing but this rule holds such a timer back. Without
// it, a timer that starts another one due at once could keep a frame from ending.
TEST_F(MainLoop, ATimerAddedInAFrameNeverRunsInThatFrame) {
    auto update = loop.AddUpdate(0, [&] {
        if (loop.FrameCount() == 1) {
            loop.AddTimerAt(0, Loop::TimeKind::Game, [&] { trace.push_back("from update"); });
        }
    });
    loop.Post([&] { loop.AddTimerAt(0, Loop::TimeKind::Game, [&] { trace.push_back("from posted"); }); });
    loop.AddTimerAt(0, Loop::TimeKind::Game, [&] {
        trace.push_back("outer");
        loop.AddTimerAt(0, Loop::TimeKind::Game, [&] { trace.push_back("from timer"); });
    });
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer"}));
    loop.RunFrame();
    // The three were started in different phases of frame 1, posted work first, then timers, then
    // updates, and start order repeats that sequence.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "from posted", "from timer",
                                               "from update"}));  // start order
}

TEST_F(MainLoop, VirtualClockPollsUntilNoRequestIsInFlight) {
    int inFlight = 3;
    std::vector<int> waits;
    auto poller = loop.AddPoller([&](int waitMs) {
        waits.push_back(waitMs);
        // Returns true twice and then false as the count goes 2, 1, 0, which makes three polls in
        // the one frame.
        return --inFlight > 0;
    });
    loop.RunFrame();
    EXPECT_EQ(waits.size(), 3u);
    // A positive wait lets the poller block for the network in real time instead of spinning.
    EXPECT_GT(waits.front(), 0);
    EXPECT_EQ(loop.FrameCount(), 1);
    EXPECT_EQ(loop.Now(Loop::TimeKind::Game), 16666);  // time stood still while polling

    waits.clear();
    loop.RunFrame();  // idle pollers are still asked once per frame
    EXPECT_EQ(waits.size(), 1u);
}

// A stand-in for an I/O client: requests that finish after a number of polls (how long the network
// takes), then complete with a callback of their own.
struct FakeClient {
    struct Request {
        int pollsLeft;
        std::function<void()> done;
    };
    std::vector<Request> inFlight;

    void Start(int polls, std::function<void()> done) { inFlight.push_back({polls, std::move(done)}); }
    // Returns true when there was something to poll, even if the last request finished in this
    // very call. Idleness is thus reported one call later, and a completion that starts new work
    // is not missed.
    bool Poll() {
        if (inFlight.empty()) {
            return false;
        }
        // Callbacks are collected first and run after the loop, because one may call Start(),
        // which adds to inFlight and would invalidate the iterator.
        std::vector<std::function<void()>> finished;
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            if (--it->pollsLeft <= 0) {
                finished.push_back(std::move(it->done));
                it = inFlight.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& done : finished) {
            done();
        }
        return true;
    }
};

// Which poller's I/O the network finishes first must not decide what the game sees first: each poller
// is polled until idle before the next, and work a completion starts on an earlier poller still
// completes in the same frame, before posted work.
TEST_F(MainLoop, VirtualClockCompletesPollersOneAfterAnotherWhateverTheirTiming) {
    FakeClient first;
    FakeClient second;
    auto a = loop.AddPoller([&](int) { return first.Poll(); });
    auto b = loop.AddPoller([&](int) { return second.Poll(); });
    // Polled in turn, the second client would finish in round one, two rounds before the first.
    // Staying with the first until it is idle puts "first, slow" at the front.
    first.Start(3, [&] { trace.push_back("first, slow"); });
    second.Start(1, [&] {
        trace.push_back("second, quick");
        // Starts work on a poller that was already found idle, so the loop has to go back to it
        // before it turns to the posted work.
        first.Start(2, [&] { trace.push_back("first, started by second"); });
    });
    loop.Post([&] { trace.push_back("posted"); });
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"first, slow", "second, quick", "first, started by second",
                                               "posted"}));
    EXPECT_EQ(loop.FrameCount(), 1);
}

TEST_F(MainLoop, PollerRemovedByItsOwnCompletionIsNotCalledAgain) {
    int calls = 0;
    Core::Subscription poller;
    poller = loop.AddPoller([&](int) {
        ++calls;
        // The callback drops its own registration while it runs, so the loop must keep it alive
        // until it returns. The true it returns would normally ask for another poll in the same
        // frame; here it must not lead to one.
        poller.Reset();  // an I/O client destroyed by the continuation of its last request
        return true;
    });
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(MainLoop, RealClockPollsOncePerFrameWithoutWaiting) {
    Loop::MainLoop real(Loop::ClockMode::Real);
    std::vector<int> waits;
    auto poller = real.AddPoller([&](int waitMs) {
        waits.push_back(waitMs);
        // With the real clock, a busy poller does not hold the frame: three frames give three
        // calls, with a wait of 0.
        return true;
    });
    real.SetTargetFrameRate(1000);
    int frames = 0;
    // The condition is asked before each frame and holds for the counts 0, 1 and 2, so three
    // frames run. The high frame rate keeps the test short.
    real.Run([&] { return frames++ < 3; });
    EXPECT_EQ(waits, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(real.FrameCount(), 3);
    EXPECT_GE(real.RealTime(), real.UnscaledTime());
}

// The result tells which end was reached: true for the predicate, false for the limit, which
// counts milliseconds of loop time from the call.
TEST_F(MainLoop, RunUntilStopsAtThePredicateOrTheLimit) {
    EXPECT_TRUE(loop.RunUntil([&] { return loop.FrameCount() == 10; }, 1000));
    EXPECT_EQ(loop.FrameCount(), 10);
    EXPECT_TRUE(loop.RunUntil([] { return true; }, 0));
    EXPECT_EQ(loop.FrameCount(), 10);  // checked before the first frame
    EXPECT_FALSE(loop.RunUntil([] { return false; }, 100));
    EXPECT_EQ(loop.FrameCount(), 16);  // 100 ms = 6 frames of 16.7 ms
}

TEST_F(MainLoop, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    Core::LogCapture capture;
    // Order 0 puts the throwing callback ahead of the good one, so the trace shows that the
    // exception was caught around the single callback and not around the whole phase.
    auto bad = loop.AddUpdate(0, [] { throw std::runtime_error("update broke"); });
    auto good = loop.AddUpdate(1, [&] { trace.push_back("good"); });
    loop.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"good"}));
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Exception, "update broke"));
}

TEST_F(MainLoop, CurrentIsTheLiveLoop) {
    EXPECT_EQ(Loop::MainLoop::Current(), &loop);
    bool ranAtShutdown = false;
    {
        Loop::MainLoop inner;
        EXPECT_EQ(Loop::MainLoop::Current(), &inner);
        inner.AtShutdown([&] {
            ranAtShutdown = true;
            // Shutdown work runs while the loop is still current, so it can reach the loop through
            // Current().
            EXPECT_EQ(Loop::MainLoop::Current(), &inner);
        });
    }
    EXPECT_TRUE(ranAtShutdown);
    // The end of the inner loop leaves no current loop: the outer one, though still alive, is not
    // put back.
    EXPECT_EQ(Loop::MainLoop::Current(), nullptr);
}

}  // namespace
