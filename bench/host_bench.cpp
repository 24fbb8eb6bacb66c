// The host playing headless: automatic moves on the virtual clock against an in-process redeem-server
// with the development configuration, in a fresh data folder, the whole run as `tilechain run --autoplay N`
// makes it (boot, frames, records, the host's own checks). Reports the main thread's CPU time per move
// (to set beside bench_board's whole-move rig), simulated minutes of play per wall minute and the peak
// memory of the process; with 0 moves, the CPU time of the boot up to "GameStart".
// One run per process: the game's start-up state (the redeem SDK, the install attribution) is once per
// run, as on a phone, and the peak memory is the process's. Pick a run with --benchmark_filter, e.g.
// bench_host --benchmark_filter=BM_HostAutoplay5000; a second run in the same process is skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>
#include <utility>

#include "app/Host.h"
#include "platform/core/Log.h"
#include "tests/server/LocalServer.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void RunAutoplay(benchmark::State& state, int moves) {
    static bool ran = false;
    if (std::exchange(ran, true)) {
        state.SkipWithError("one run per process: pick one with --benchmark_filter");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("tilechain-host-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    ServerTest::LocalServer server(dir, ServerTest::LocalServer::Development());
    if (!server.status().ok()) {
        state.SkipWithError(server.status().ToString().c_str());
        return;
    }

    Host::HostOptions options;
    options.data = dir / "data";
    options.server = server.BaseUrl();
    options.autoplay = moves;
    options.seed = 11;
    options.startTime = 1700000000;
    options.view = true;  // the boards go to a string; the console stays for warnings
    (void)Host::Check(options);

    Host::RunReport report;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        report = Host::RunGame(options, {}, out);
        cpuSeconds = ThreadCpuSeconds() - cpuStart;
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(cpuSeconds);
    }
    server.Stop();
    fs::remove_all(dir);
    if (report.exitCode != 0) {
        state.SkipWithError(report.message.c_str());
        return;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double simulatedMinutes = static_cast<double>(report.gameMs) / 60000.0;
    state.counters["moves"] = report.moves;
    state.counters["cpu_ms"] = cpuSeconds * 1000;
    if (report.moves > 0) {
        state.counters["cpu_ms_per_move"] = cpuSeconds * 1000 / report.moves;
    }
    state.counters["wall_ms"] = wallSeconds * 1000;
    state.counters["simulated_min"] = simulatedMinutes;
    state.counters["sim_min_per_wall_min"] = simulatedMinutes / (wallSeconds / 60.0);
    state.counters["peak_MiB"] =
        static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

// The time column is the main thread's CPU time of the whole run.
void BM_HostAutoplay200(benchmark::State& state) {
    RunAutoplay(state, 200);
}
// Cost per move and peak memory must stay as they are at 200 moves.
void BM_HostAutoplay5000(benchmark::State& state) {
    RunAutoplay(state, 5000);
}
// No moves: the boot up to "GameStart", then the quit.
void BM_HostBoot(benchmark::State& state) {
    RunAutoplay(state, 0);
}
BENCHMARK(BM_HostAutoplay200)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HostAutoplay5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HostBoot)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
