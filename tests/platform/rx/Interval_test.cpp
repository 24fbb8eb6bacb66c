/*
 * Tests repeating and one-shot timers on a main loop that the test advances by hand, by frames or
 * by milliseconds. The fixture records each tick with the frame it came in, so both the schedule
 * and the count can be compared. Other tests cover the ways a subscription ends: by reset, with
 * its owner, or after its loop.
 */
#include "platform/rx/Interval.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/rx/Subscription.h"

namespace {

class Interval : public ::testing::Test {
protected:
    Loop::MainLoop loop;
    std::vector<std::pair<int64_t, int64_t>> ticks;  // (tick, frame)

    // The frame is read when the tick arrives, not when the handler is made.
    std::function<void(int64_t)> Record() {
        return [this](int64_t tick) { ticks.emplace_back(tick, loop.FrameCount()); };
    }
};

TEST_F(Interval, TicksEveryPeriodFromZeroFirstAfterOnePeriod) {
    Core::Subscription sub = Rx::Interval(1000, Record());
    loop.RunFrames(59);
    EXPECT_TRUE(ticks.empty());
    // Makes 180 frames in all, which is 3 s at 60 frames a second.
    loop.RunFrames(121);
    EXPECT_EQ(ticks, (std::vector<std::pair<int64_t, int64_t>>{{0, 60}, {1, 120}, {2, 180}}));
    sub.Reset();
    loop.Advance(5000);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_FALSE(sub.IsActive());
}

TEST_F(Interval, KeepsToItsScheduleWhenPeriodsAreShorterThanFrames) {
    // 5 ms ticks on 16.7 ms frames: three ticks per frame for the first two frames, no drift.
    Core::Subscription sub = Rx::Interval(5, Record());
    // Two frames reach 33.3 ms: ticks due at 5, 10 and 15 fall in the first, those at 20, 25 and
    // 30 in the second.
    loop.RunFrames(2);
    EXPECT_EQ(ticks,
              (std::vector<std::pair<int64_t, int64_t>>{{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}}));
    loop.RunFrames(58);
    // The tick due exactly at 1000 ms counts, hence 200 and not 199.
    EXPECT_EQ(ticks.size(), 200u);  // 1 s / 5 ms
}

TEST_F(Interval, RunsInUnscaledTime) {
    loop.SetTimeScale(0.0f);
    Core::Subscription sub = Rx::Interval(1000, Record());
    loop.Advance(1000);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(Interval, AHandlerCanDisposeItsOwnSubscription) {
    // Declared before it is assigned so that the handler can capture it and reset it from inside a
    // tick.
    Core::Subscription sub;
    sub = Rx::Interval(100, [&](int64_t tick) {
        ticks.emplace_back(tick, loop.FrameCount());
        if (tick == 1) {
            sub.Reset();
        }
    });
    loop.Advance(1000);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_EQ(loop.PendingTimers(), 0u);
}

TEST_F(Interval, AFailingHandlerIsLoggedAndTheClockKeepsTicking) {
    Core::LogCapture capture;
    int calls = 0;
    Core::Subscription sub = Rx::Interval(100, [&](int64_t) {
        ++calls;
        throw std::runtime_error("tick broke");
    });
    loop.Advance(300);
    // A throw costs only its own tick; those at 200 and 300 ms still come.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Exception, "tick broke"));
}

class Owner {
public:
    // The only public member, and so what AddTo has to work with.
    Async::CancellationToken DestroyToken() const { return life_.Token(); }

private:
    Async::LifetimeSource life_;
};

TEST_F(Interval, ASubscriptionAddedToAnObjectEndsWithIt) {
    auto owner = std::make_unique<Owner>();
    Core::Subscription sub = Rx::Interval(1000, Record());
    Rx::AddTo(sub, *owner);
    EXPECT_FALSE(sub.IsActive());  // handed over
    loop.Advance(2000);
    EXPECT_EQ(ticks.size(), 2u);
    // Destroying the owner ends its lifetime source, which must dispose the interval.
    owner.reset();
    loop.Advance(2000);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_EQ(loop.PendingTimers(), 0u);

    // Added to a lifetime that has already ended: disposed at once.
    Async::CancellationSource ended;
    ended.Cancel();
    Rx::AddTo(Rx::Interval(10, Record()), ended.Token());
    loop.Advance(100);
    EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(Interval, TimerFiresOnceUnlessDisposedFirst) {
    int fired = 0;
    Core::Subscription once = Rx::Timer(500, [&] { ++fired; });
    Core::Subscription never = Rx::Timer(500, [&] { fired += 100; });
    never.Reset();
    // Stops 17 ms short of the due time; the disposed timer would add 100 and show up in the later
    // check for 1.
    loop.Advance(483);
    EXPECT_EQ(fired, 0);
    loop.Advance(1000);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(loop.PendingTimers(), 0u);
}

TEST_F(Interval, ASubscriptionOutlivingTheLoopIsHarmless) {
    Core::Subscription sub;
    {
        Loop::MainLoop inner;
        sub = Rx::Interval(100, [](int64_t) {});
    }
    // The loop is gone by now, so the reset must not reach into it.
    sub.Reset();
}

}  // namespace
