// Load on redeem-server over loopback, each run bounded in count and in time:
// - BM_ConfigurationAnswers: 16 clients (a thread and a keep-alive connection each) ask for the
//   configuration; the same load on a bare Beast server that returns the same bytes gives the ratio.
// - BM_Submissions: 16 clients submit; the store that syncs each row, then the group commit, in one run.
// - BM_SubmissionsByStore: the same 16 clients with group commit on SQLite, on PostgreSQL with one
//   server, and on PostgreSQL with two servers over one database (the clients split between them;
//   each server has its own connection and committer, as a second process would), in one run. The
//   PostgreSQL cluster is a throwaway one with fsync on.
// - BM_NewClientAmongSlowAndIdle: 500 connections trickle a header, 500 kept-alive connections idle;
//   new clients ask for the configuration, then every idle one asks again.
#include "platform/core/Log.h"
#include "protocol/Transport.h"
#include "tests/server/LocalServer.h"
#include "tests/server/PgCluster.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// One call of RunClients sends at most 16 * 1000 = 16,000 requests; a client stops at whichever
// bound it meets first.
constexpr int kClients = 16;
constexpr int kRequestsPerClient = 1000;               // bound in count
constexpr auto kTimeLimit = std::chrono::seconds(20);  // bound in time
// Used both to seal the requests and in the settings of the servers under test; the two must agree
// for the servers to open what the clients send.
constexpr const char* kKey = "BenchKey01234567";

// If sealing fails the result is an empty string, so the request still goes out, with an empty
// body.
std::string Seal(const std::string& plain) {
    return Protocol::Seal(kKey, plain).value_or("");
}

std::string ConfigRequest() {
    return R"({"gameId":"tilechain","system":"android","packageName":"com.example.tilechain",)"
           R"("deviceId":"bench-device","idfa":"bench-idfa","channel":"organic","appVersion":"1.0.0"})";
}

// A qualifying submission; each client and request its own device, so none is a repeat.
std::string SubmissionRequest(int client, int i) {
    // Client 3's request 17 gets the device "bench-3-17". The names are unique within one run but
    // come back in the next, so each run needs a store of its own.
    return R"({"gameId":"tilechain","packageName":"com.example.tilechain","system":"android",)"
           R"("deviceId":"bench-)" +
           std::to_string(client) + "-" + std::to_string(i) +
           R"(","idfa":"bench-idfa","cashInfo":{"amount":250,)"
           R"("paypalAccount":"bench@example.com","email":"bench@example.com","itemName":"g0",)"
           R"("itemValue":200,"itemCurrency":"PayPal"},"achievement":{"VEXA_open_times":"3",)"
           R"("VEXA_cp_level":"12","VEXA_cash_amount_PayPal":"250"}})";
}

// perSecond and p99Us (in microseconds) are built from requests answered with status 200 alone;
// every other outcome is counted in failed and leaves no latency sample.
struct Load {
    double perSecond = 0;
    double p99Us = 0;
    int64_t failed = 0;
};

// Sorts the caller's vector in place and takes the element at the truncated rank, without
// interpolation. For 200 values and p = 0.99, 0.99 * 199 = 197.01 gives index 197. The empty case
// is tested first, since size() - 1 would wrap around there.
double Percentile(std::vector<double>& values, double p) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// kClients threads, one keep-alive connection each, client c on ports[c % ports.size()]; body(client, i)
// is the i-th request of a client.
template <class Body>
Load RunClients(const std::vector<int>& ports, const char* path, Body body) {
    // Each thread appends only to its own inner vector, so the samples need no lock. The outer
    // vector has its full size before the first thread starts and must not be resized while they
    // run.
    std::vector<std::vector<double>> perClient(kClients);
    std::atomic<int64_t> failures{0};
    const auto deadline = Clock::now() + kTimeLimit;
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // c is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference, which holds because the threads are joined before this function
        // returns.
        clients.emplace_back([&, c] {
            // With two ports, even clients go to the first and odd ones to the second, eight each.
            httplib::Client client("127.0.0.1", ports[static_cast<size_t>(c) % ports.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // The deadline is looked at only between requests, so a run can outlast the limit by
            // the time of the requests still under way.
            for (int i = 0; i < kRequestsPerClient && Clock::now() < deadline; ++i) {
                // The body is built before the clock is read: sealing it does not count in the
                // latency, but it does count in the elapsed time that the throughput is divided
                // by.
                const std::string sealed = body(c, i);
                const auto sent = Clock::now();
                auto res = client.Post(path, sealed, "text/plain");
                // A result without a response, such as a failed connection, tests false, and the
                // status is read only when there is one. A failure still uses up one of the
                // client's requests.
                if (!res || res->status != 200) {
                    failures.fetch_add(1);
                    continue;
                }
                perClient[c].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
            }
        });
    }
    for (auto& t : clients) {
        t.join();
    }
    // Taken after the joins, so the rate covers the time until the slowest client is done. Only
    // from here on may the samples be read without a lock.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // The samples are pooled first, so the p99 is that of all requests together and not a mean of
    // per-client values.
    std::vector<double> all;
    for (auto& l : perClient) {
        all.insert(all.end(), l.begin(), l.end());
    }
    return {static_cast<double>(all.size()) / elapsed, Percentile(all, 0.99), failures.load()};
}

template <class Body>
Load RunClients(int port, const char* path, Body body) {
    // With a single port c % 1 is 0, so every client talks to the same server.
    return RunClients(std::vector<int>{port}, path, body);
}

// The library's plain synchronous server, a thread per connection, answering every request with body.
class BareServer {
public:
    // Port 0 lets the system choose a free port, which Port() reads back from the acceptor. The
    // thread starts in the constructor's body, when all members already exist, because it uses
    // them at once.
    explicit BareServer(std::string body)
        : body_(std::move(body)), acceptor_(io_, {net::ip::make_address("127.0.0.1"), 0}) {
        accepting_ = std::thread([this] {
            for (;;) {
                tcp::socket socket(io_);
                beast::error_code ec;
                acceptor_.accept(socket, ec);
                // The connection made by the destructor lands here: accept returns normally, the
                // flag is set, and the loop ends without starting a session for it.
                if (ec || stopping_) {
                    return;
                }
                // Until the accepting thread is joined, it alone touches sessions_. The lambda is
                // mutable so that the socket it owns can be moved on into Serve.
                sessions_.emplace_back([this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
            }
        });
    }
    ~BareServer() {
        // The order matters. The flag is set before the wake-up connection, so the blocked accept
        // sees it on return, and the accepting thread is joined before sessions_ is walked, so no
        // session can be added meanwhile. A session ends when its client closes the connection, so
        // the clients must be gone first or the joins would wait; RunClients destroys its clients
        // before it returns.
        stopping_ = true;
        tcp::socket wake(io_);
        beast::error_code ec;
        wake.connect(acceptor_.local_endpoint(), ec);
        accepting_.join();
        for (auto& t : sessions_) {
            t.join();
        }
    }
    int Port() const { return acceptor_.local_endpoint().port(); }

private:
    void Serve(tcp::socket socket) {
        socket.set_option(tcp::no_delay(true));
        // Lives outside the loop because a read may take in bytes beyond the current request, and
        // those have to be there for the next one.
        beast::flat_buffer buffer;
        for (;;) {
            http::request<http::string_body> req;
            beast::error_code ec;
            // A client that closes its kept-alive connection shows up here as an error, which is
            // the usual way out of the loop.
            http::read(socket, buffer, req, ec);
            if (ec) {
                return;
            }
            http::response<http::string_body> res{http::status::ok, req.version()};
            res.set(http::field::content_type, "text/plain");
            res.body() = body_;
            res.keep_alive(req.keep_alive());
            // Must follow the setting of the body: it derives the Content-Length from it, by which
            // the client knows where the answer ends while the connection stays open.
            res.prepare_payload();
            http::write(socket, res, ec);
            if (ec || !req.keep_alive()) {
                return;
            }
        }
    }

    // Set once in the constructor and then only read, so the session threads share it without a
    // lock.
    std::string body_;
    // Must stay above acceptor_, which is built on it and has to be destroyed before it.
    net::io_context io_;
    tcp::acceptor acceptor_;
    // Atomic because the destroying thread writes it while the accepting thread reads it.
    std::atomic<bool> stopping_{false};
    std::thread accepting_;
    std::vector<std::thread> sessions_;
};

// The process id keeps benchmarks running at the same time apart. Whatever an earlier process with
// the same id left is removed; the folder itself is not created here.
std::filesystem::path Folder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("redeem-server-bench-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_ConfigurationAnswers(benchmark::State& state) {
    Core::LogCapture quiet;
    const auto dir = Folder("config");
    ServerTest::LocalServer server(dir, ServerTest::LocalServer::Development(kKey));
    if (!server.status().ok()) {
        state.SkipWithError(server.status().ToString().c_str());
        return;
    }
    // Sealed once and shared read-only by all client threads, so sealing takes no part in this
    // throughput.
    const std::string request = Seal(ConfigRequest());
    const std::string answer =
        server.settings().configAnswer ? Seal(server.settings().configAnswer->Json().dump()) : "";
    Load ours;
    Load bare;
    for (auto _ : state) {
        ours = RunClients(server.Port(), "/mulitConfigV2_1", [&](int, int) { return request; });
        // Runs after the first load has ended, so the two loads do not compete for the machine.
        // The object lives to the end of the iteration, past the last of its clients.
        BareServer baseline(answer);
        bare = RunClients(baseline.Port(), "/mulitConfigV2_1", [&](int, int) { return request; });
        // A nominal second: the benchmark uses manual time, and the real results are in the
        // counters.
        state.SetIterationTime(1);
    }
    state.counters["answers_per_s"] = ours.perSecond;
    state.counters["p99_us"] = ours.p99Us;
    state.counters["bare_answers_per_s"] = bare.perSecond;
    state.counters["bare_p99_us"] = bare.p99Us;
    state.counters["ratio_to_bare"] = bare.perSecond > 0 ? ours.perSecond / bare.perSecond : 0;
    state.counters["failed"] = static_cast<double>(ours.failed + bare.failed);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ConfigurationAnswers)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Submissions(benchmark::State& state) {
    Core::LogCapture quiet;  // one log line per submission; keep them off the terminal
    Load perRow;
    Load grouped;
    for (auto _ : state) {
        for (bool group : {false, true}) {
            const auto dir = Folder(group ? "group" : "row");
            // Both passes use the same fixed clock and kind of review ids; apart from the folder,
            // only the group flag differs, so the speedup compares the two ways of committing.
            ServerTest::LocalServer server(
                dir, ServerTest::LocalServer::Development(kKey),
                {[] { return ServerTest::kNowMs; }, Redeem::RandomReviewIds(), group, {}});
            if (!server.status().ok()) {
                state.SkipWithError(server.status().ToString().c_str());
                return;
            }
            (group ? grouped : perRow) = RunClients(
                server.Port(), "/submitV2_1", [](int c, int i) { return Seal(SubmissionRequest(c, i)); });
            // The server is stopped before its folder is deleted, so that it is no longer at work
            // on the files there.
            server.Stop();
            std::filesystem::remove_all(dir);
        }
        state.SetIterationTime(1);
    }
    state.counters["per_row_per_s"] = perRow.perSecond;
    state.counters["per_row_p99_us"] = perRow.p99Us;
    state.counters["group_per_s"] = grouped.perSecond;
    state.counters["group_p99_us"] = grouped.p99Us;
    state.counters["speedup"] = perRow.perSecond > 0 ? grouped.perSecond / perRow.perSecond : 0;
    state.counters["failed"] = static_cast<double>(perRow.failed + grouped.failed);
}
BENCHMARK(BM_Submissions)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SubmissionsByStore(benchmark::State& state) {
    Core::LogCapture quiet;
    ServerTest::PgCluster cluster(true);
    // Two separate reasons to skip: PostgreSQL is not there at all, or the cluster was found but
    // did not come up properly.
    if (!cluster.Available()) {
        state.SkipWithError(ServerTest::PgCluster::Missing().c_str());
        return;
    }
    if (!cluster.status().ok()) {
        state.SkipWithError(cluster.status().ToString().c_str());
        return;
    }
    const auto submission = [](int c, int i) { return Seal(SubmissionRequest(c, i)); };
    Load sqlite;
    Load postgres[2];
    for (auto _ : state) {
        const auto dir = Folder("by-store");
        {
            // The inner block destroys this server before the PostgreSQL runs begin, so it takes
            // no resources from them.
            ServerTest::LocalServer server(dir, ServerTest::LocalServer::Development(kKey));
            if (!server.status().ok()) {
                state.SkipWithError(server.status().ToString().c_str());
                return;
            }
            sqlite = RunClients(server.Port(), "/submitV2_1", submission);
        }
        for (int processes : {1, 2}) {
            Redeem::Settings settings = ServerTest::LocalServer::Development(kKey);
            settings.storeKind = Redeem::StoreKind::PostgreSql;
            // A new database for each pass. The second pass sends the same device names as the
            // first, and in a shared database they would be repeats.
            settings.storeUrl = cluster.NewDatabase();
            std::vector<std::unique_ptr<ServerTest::LocalServer>> servers;
            std::vector<int> ports;
            for (int p = 0; p < processes; ++p) {
                // Both servers get the same settings and therefore the same database URL; the
                // vector belongs to this pass, so its servers are gone before the next one starts.
                servers.push_back(std::make_unique<ServerTest::LocalServer>(dir, settings));
                if (!servers.back()->status().ok()) {
                    state.SkipWithError(servers.back()->status().ToString().c_str());
                    return;
                }
                ports.push_back(servers.back()->Port());
            }
            postgres[processes - 1] = RunClients(ports, "/submitV2_1", submission);
        }
        std::filesystem::remove_all(dir);
        state.SetIterationTime(1);
    }
    state.counters["sqlite_per_s"] = sqlite.perSecond;
    state.counters["sqlite_p99_us"] = sqlite.p99Us;
    state.counters["pg_1_per_s"] = postgres[0].perSecond;
    state.counters["pg_1_p99_us"] = postgres[0].p99Us;
    state.counters["pg_2_per_s"] = postgres[1].perSecond;
    state.counters["pg_2_p99_us"] = postgres[1].p99Us;
    state.counters["failed"] = static_cast<double>(sqlite.failed + postgres[0].failed + postgres[1].failed);
}
BENCHMARK(BM_SubmissionsByStore)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NewClientAmongSlowAndIdle(benchmark::State& state) {
    constexpr int kSlow = 500;
    constexpr int kIdle = 500;
    constexpr int kNewClients = 200;
    Core::LogCapture quiet;
    const auto dir = Folder("slow");
    Redeem::Settings settings = ServerTest::LocalServer::Development(kKey);
    // 500 slow, 500 idle and one new client at a time make 1,001 connections from one address; the
    // limit of 1,100 leaves 99 to spare, for instance for new clients' connections that are still
    // closing.
    settings.connections.perAddress = kSlow + kIdle + 100;  // every client here is 127.0.0.1
    ServerTest::LocalServer server(dir, settings);
    if (!server.status().ok()) {
        state.SkipWithError(server.status().ToString().c_str());
        return;
    }
    const std::string body = Seal(ConfigRequest());
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"),
                                 static_cast<unsigned short>(server.Port()));
    // Never run, since all calls on the sockets are synchronous; it is declared outside the loop
    // so that it outlives them.
    net::io_context io;
    std::vector<double> newUs;
    double idleMaxUs = 0;
    for (auto _ : state) {
        std::vector<tcp::socket> slow;
        for (int i = 0; i < kSlow; ++i) {
            slow.emplace_back(io).connect(endpoint);
            // The blank line that ends a header is left out, so the server keeps waiting for the
            // rest of the request.
            net::write(slow.back(),
                       net::buffer(std::string("POST /mulitConfigV2_1 HTTP/1.1\r\nHost: x\r\n")));
        }
        std::vector<std::unique_ptr<httplib::Client>> idle;
        for (int i = 0; i < kIdle; ++i) {
            // The first request opens the connection, and keep-alive holds it open while the new
            // clients are measured. Its answer is not checked here.
            idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", server.Port()));
            idle.back()->set_keep_alive(true);
            (void)idle.back()->Post("/mulitConfigV2_1", body, "text/plain");
        }
        for (int i = 0; i < kNewClients; ++i) {
            // True for i = 0, 20, ... 180, so each slow connection sends ten more lines in the
            // course of the 200 new clients.
            if (i % 20 == 0) {
                for (auto& s : slow) {  // one more header line each, as a slow client does
                    beast::error_code ignored;
                    // The error is taken and dropped because the server may have closed a slow
                    // connection by now; the overload without an error code would throw and end
                    // the benchmark.
                    net::write(s, net::buffer(std::string("X-Slow: 1\r\n")), ignored);
                }
            }
            // A new object for each request, so the time includes opening the connection, which
            // happens in Post and not in the constructor.
            httplib::Client fresh("127.0.0.1", server.Port());
            const auto sent = Clock::now();
            auto res = fresh.Post("/mulitConfigV2_1", body, "text/plain");
            // Failures leave no sample. They show as new_answered below 200, which has to be read
            // together with the p99.
            if (res && res->status == 200) {
                newUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
            }
        }
        for (auto& client : idle) {
            const auto sent = Clock::now();
            auto res = client->Post("/mulitConfigV2_1", body, "text/plain");
            if (res && res->status == 200) {
                // The maximum is kept instead of a percentile, so a single idle client that was
                // held up is enough to show.
                idleMaxUs = std::max(idleMaxUs,
                                     std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
            }
        }
        state.SetIterationTime(1);
    }
    state.counters["new_answered"] = static_cast<double>(newUs.size());
    // From microseconds to milliseconds. With all 200 answered this is index 197 of the sorted
    // samples, the third slowest.
    state.counters["new_p99_ms"] = Percentile(newUs, 0.99) / 1000.0;
    state.counters["idle_max_ms"] = idleMaxUs / 1000.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NewClientAmongSlowAndIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
