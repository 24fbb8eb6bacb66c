// The host playing headless: 200 automatic moves on the virtual clock against an in-process redeem-server
// with the development configuration, in a fresh data folder. Reports simulated minutes of play per wall
// minute (goal: at least 300) and the peak memory of the process (goal: under 64 MiB).
// One run per process: the game's start-up state (the redeem SDK, the install attribution) is once per
// run, as on a phone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/Host.h"
#include "platform/core/Log.h"
#include "tests/server/LocalServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMoves = 200;

void BM_HostAutoplay200(benchmark::State& state) {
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
    options.autoplay = kMoves;
    options.seed = 11;
    options.startTime = 1700000000;
    options.view = true;  // the boards go to a string; the console stays for warnings
    (void)Host::Check(options);

    Host::RunReport report;
    double wallSeconds = 0;
    for (auto _ : state) {
        std::ostringstream out;
        const auto start = std::chrono::steady_clock::now();
        report = Host::RunGame(options, {}, out);
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    state.counters["simulated_min"] = simulatedMinutes;
    state.counters["sim_min_per_wall_min"] = simulatedMinutes / (wallSeconds / 60.0);
    state.counters["peak_MiB"] =
        static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}
BENCHMARK(BM_HostAutoplay200)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
