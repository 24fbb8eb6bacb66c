// One whole draw on the lottery machine: 35 balls dropped in, six releases with the colour stage, the
// stop; on the virtual clock, so the figure is the wall time the simulation costs (goal: under 150 ms).
#include <benchmark/benchmark.h>

#include "tests/minigames/support/LottoMachineRig.h"

namespace {

void BM_LottoMachineWholeDraw(benchmark::State& state) {
    TestSupport::LottoMachineRig rig;
    int released = 0;
    for (auto _ : state) {
        const TestSupport::LottoMachineRig::Played played = rig.PlayDraw({3, 17, 42, 8, 59, 17});
        released = static_cast<int>(played.released.size());
    }
    state.counters["released"] = released;
    state.counters["balls"] = static_cast<double>(rig.Balls());
}
BENCHMARK(BM_LottoMachineWholeDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
