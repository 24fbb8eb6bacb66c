// One frame of the main loop under the load of a busy board: 1,000 pending delays and 100 one-second
// interval subscriptions.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/async/Delay.h"
#include "platform/async/TaskScope.h"
#include "platform/loop/MainLoop.h"
#include "platform/rx/Interval.h"

namespace {

// Waits again and again, so the number of pending delays stays at 1,000 while some fall due each frame.
Async::Task<> KeepWaiting(int ms, const bool* stop) {
    while (!*stop) {
        co_await Async::Delay(ms);
    }
}

void BM_FrameWith1000DelaysAnd100Intervals(benchmark::State& state) {
    Loop::MainLoop loop;
    bool stop = false;
    Async::TaskScope tasks;
    for (int i = 0; i < 1000; ++i) {
        tasks.Start(KeepWaiting(200 + (i * 37) % 1800, &stop));  // 0.2 s to 2 s
    }
    int64_t ticks = 0;
    std::vector<Core::Subscription> intervals;
    for (int i = 0; i < 100; ++i) {
        intervals.push_back(Rx::Interval(1000, [&ticks](int64_t) { ++ticks; }));
    }
    loop.RunFrames(120);  // spread the due times
    for (auto _ : state) {
        loop.RunFrame();
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["pending_timers"] = static_cast<double>(loop.PendingTimers());
    stop = true;
}
BENCHMARK(BM_FrameWith1000DelaysAnd100Intervals)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
