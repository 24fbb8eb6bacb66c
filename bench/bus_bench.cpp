// One call on the event bus with 20 handlers registered under its name (and other events beside it).

#include <benchmark/benchmark.h>

#include <any>
#include <string>

#include "platform/app/EventBus.h"

namespace {

struct FXMoney {
    // The typed Register and Call below pass no name; the type carries it here.
    static constexpr const char* EventName = "FXMoney";
    int amount = 0;
};

void BM_BusCall20Handlers(benchmark::State& state) {
    App::EventBus bus;
    int sum = 0;
    for (int i = 0; i < 20; ++i) {
        bus.Register("FXMoney", "default", [&sum, i](const std::any&) { sum += i; }).Release();
        // Twenty other names with one handler each; the timed call does not name them.
        bus.Register("Other" + std::to_string(i), "default", [&sum](const std::any&) { ++sum; }).Release();
    }
    // Built once outside the loop, so wrapping the event in std::any is not timed.
    const std::any payload = FXMoney{5};
    for (auto _ : state) {
        bus.Call("FXMoney", "default", payload);
    }
    // Keeps sum in use, so the optimizer cannot drop the handlers' additions.
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BusCall20Handlers);

void BM_BusTypedCall20Handlers(benchmark::State& state) {
    App::EventBus bus;
    int sum = 0;
    for (int i = 0; i < 20; ++i) {
        bus.Register<FXMoney>("default", [&sum](const FXMoney& m) { sum += m.amount; }).Release();
    }
    for (auto _ : state) {
        // Here the event is built inside the timed loop; 20 handlers adding 5 raise sum by 100 a
        // call.
        bus.Call(FXMoney{5});
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BusTypedCall20Handlers);

}  // namespace

BENCHMARK_MAIN();
