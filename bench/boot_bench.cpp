// Start-up cost: from placing the boot component to "GameStart" on the virtual clock, with a local
// redeem-server. The figure is the main thread's CPU time, so the wait for the server's answers (the
// clock sync and the configuration fetch) is left out; frames and wall time are reported beside it.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/EventSpy.h"
#include "tests/game/boot/BootWorld.h"
#include "tests/server/LocalServer.h"

namespace {

constexpr const char* kKey = "BenchKey01234567";

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The redeem-server in-process on 127.0.0.1 and a free port, with a small configuration.
nlohmann::json SmallAnswer() {
    return nlohmann::json::parse(R"({"isSuccess":true,"data":{
          "returnType":"pass","mulit_currency":[
          {"currency":"PayPal","is_float":"1",
           "item_configs":[{"item_name":"g1","value":"10","item_conditions":[]}],
           "pop_rules":[{"name":"event_with_rate","pick_condition":"direct","param":"100","event":"FreePP",
                         "coin_rule_name":"fixed_coin","coin_num":"2"}],
           "cash_rule":{"name":"cost_total","params":[{"param":"0,1,5"}]}}]}})");
}

void BM_BootToGameStart(benchmark::State& state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tilechain-boot-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    ServerTest::LocalServer server(root, ServerTest::LocalServer::WithAnswer(kKey, SmallAnswer()));
    int iteration = 0;
    double frames = 0;
    double wall = 0;
    for (auto _ : state) {
        const std::filesystem::path device = root / ("device-" + std::to_string(iteration++));
        BootTest::BootWorld world(device, server.BaseUrl(), kKey);
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        const int64_t frameStart = world.loop.FrameCount();
        Game::Boot::Boot& boot = world.CreateBoot();
        world.loop.RunFrame();
        App::EventSpy spy(boot.core()->Events());
        const bool started = world.loop.RunUntil([&] { return spy.Count("GameStart") > 0; }, 60000);
        state.SetIterationTime(ThreadCpuSeconds() - cpuStart);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        frames += static_cast<double>(world.loop.FrameCount() - frameStart);
        if (!started) {
            state.SkipWithError("the start-up did not reach GameStart");
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wall * 1000, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_BootToGameStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
