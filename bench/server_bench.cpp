// Load on redeem-server over loopback: 16 concurrent clients (one thread and one keep-alive connection
// each) send configuration requests or redeem submissions. Each run is bounded in count and in time.
// Reports answers per second and the p99 latency; "cores:1" pins the server and its clients to one CPU.
#include "platform/core/Log.h"
#include "platform/io/Crypto.h"
#include "server/RedeemServer.h"
#include "server/RedeemService.h"
#include "server/Settings.h"
#include "server/SubmissionStore.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

constexpr int kClients = 16;
constexpr int kRequestsPerClient = 1000;               // bound in count
constexpr auto kTimeLimit = std::chrono::seconds(20);  // bound in time
constexpr const char* kKey = "BenchKey01234567";

using Clock = std::chrono::steady_clock;

std::string Seal(const std::string& plain) {
    return Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt(kKey, plain));
}

std::string ConfigRequest() {
    return R"({"gameId":"tilechain","system":"android","packageName":"com.example.tilechain",)"
           R"("deviceId":"bench-device","idfa":"bench-idfa","channel":"organic","appVersion":"1.0.0"})";
}

std::string SubmissionRequest() {
    return R"({"gameId":"tilechain","packageName":"com.example.tilechain","system":"android",)"
           R"("deviceId":"bench-device","idfa":"bench-idfa","cashInfo":{"amount":250,)"
           R"("paypalAccount":"bench@example.com","email":"bench@example.com","itemName":"g0",)"
           R"("itemValue":200,"itemCurrency":"PayPal"},"achievement":{"VEXA_open_times":"3",)"
           R"("VEXA_cash_amount_PayPal":"250"}})";
}

// Restricts the calling thread (and the threads it starts) to one CPU for the scope.
class PinToOneCpu {
public:
    explicit PinToOneCpu(bool enabled) : enabled_(enabled) {
        if (!enabled_) {
            return;
        }
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~PinToOneCpu() {
        if (enabled_) {
            sched_setaffinity(0, sizeof saved_, &saved_);
        }
    }

private:
    bool enabled_;
    cpu_set_t saved_{};
};

void RunLoad(benchmark::State& state, const char* path, const std::string& plain) {
    const bool oneCore = state.range(0) == 1;
    auto loaded =
        Redeem::Settings::Load(TILECHAIN_SOURCE_DIR "/config/redeem-server.json",
                               [](const char*) -> std::optional<std::string> { return std::nullopt; });
    if (auto* error = std::get_if<std::string>(&loaded)) {
        state.SkipWithError(error->c_str());
        return;
    }
    Redeem::Settings settings = std::move(std::get<Redeem::Settings>(loaded));
    settings.transportKey = kKey;
    auto dir = std::filesystem::temp_directory_path() / ("redeem-server-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    settings.storePath = (dir / "store.db").string();
    auto opened = Redeem::SubmissionStore::Open(settings.storePath);
    if (auto* error = std::get_if<std::string>(&opened)) {
        state.SkipWithError(error->c_str());
        return;
    }
    auto store = std::move(std::get<0>(opened));
    const std::string body = Seal(plain);

    Core::LogCapture quiet;  // one log line per submission; keep them off the terminal
    std::vector<double> latenciesUs;
    int64_t answered = 0;
    int64_t failed = 0;
    double seconds = 0;
    for (auto _ : state) {
        PinToOneCpu pin(oneCore);
        Redeem::RedeemService service(settings, *store);
        Redeem::RedeemServer server(service);
        const int port = server.Bind("127.0.0.1", 0);
        std::thread serving([&] { server.Run(); });

        std::vector<std::vector<double>> perClient(kClients);
        std::atomic<int64_t> failures{0};
        const auto deadline = Clock::now() + kTimeLimit;
        const auto start = Clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                auto& latencies = perClient[c];
                latencies.reserve(kRequestsPerClient);
                for (int i = 0; i < kRequestsPerClient && Clock::now() < deadline; ++i) {
                    const auto sent = Clock::now();
                    auto res = client.Post(path, body, "text/plain");
                    const auto got = Clock::now();
                    if (!res || res->status != 200) {
                        if (failures.fetch_add(1) == 0) {
                            std::string what = res ? "status " + std::to_string(res->status)
                                                   : httplib::to_string(res.error());
                            std::fprintf(stderr, "first failure (request %d of a client): %s\n", i,
                                         what.c_str());
                        }
                        continue;
                    }
                    latencies.push_back(std::chrono::duration<double, std::micro>(got - sent).count());
                }
            });
        }
        for (auto& t : clients) {
            t.join();
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        server.Stop();
        serving.join();

        state.SetIterationTime(elapsed);
        seconds += elapsed;
        failed += failures.load();
        for (auto& latencies : perClient) {
            answered += static_cast<int64_t>(latencies.size());
            latenciesUs.insert(latenciesUs.end(), latencies.begin(), latencies.end());
        }
    }
    std::sort(latenciesUs.begin(), latenciesUs.end());
    auto percentile = [&](double p) {
        return latenciesUs.empty() ? 0.0 : latenciesUs[static_cast<size_t>(p * static_cast<double>(latenciesUs.size() - 1))];
    };
    state.counters["answers_per_s"] = seconds > 0 ? static_cast<double>(answered) / seconds : 0;
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["answered"] = static_cast<double>(answered);
    state.counters["failed"] = static_cast<double>(failed);
    store.reset();
    std::filesystem::remove_all(dir);
}

void BM_ServerConfigurationAnswers(benchmark::State& state) {
    RunLoad(state, "/mulitConfigV2_1", ConfigRequest());
}

void BM_ServerSubmissions(benchmark::State& state) {
    RunLoad(state, "/submitV2_1", SubmissionRequest());
}

BENCHMARK(BM_ServerConfigurationAnswers)
    ->ArgName("cores")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerSubmissions)
    ->ArgName("cores")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
