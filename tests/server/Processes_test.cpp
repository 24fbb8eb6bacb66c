// Two redeem-server processes over one PostgreSQL database, as behind a load balancer: 16 clients
// spread over both, each resending some bodies (a cut connection) to the other process; one process is
// killed with SIGKILL halfway and started again. Every acknowledged submission must be stored once,
// and no body may have two accepted rows.
//
// REDEEM_SOAK_SECONDS sets the length of the run (default 4, for CI; the figures quoted for the
// operator come from a run of 20).
#include "Child.h"
#include "ServerHarness.h"
#include "PgCluster.h"

#include "server/PostgresStore.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace ServerTest {
namespace {

using Clock = std::chrono::steady_clock;
using ::testing::HasSubstr;

int SoakSeconds() {
    const char* text = std::getenv("REDEEM_SOAK_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 4;
}

class TwoProcesses : public ::testing::Test {
protected:
    static constexpr const char* kPassword = "pw-Secret-4";

    void SetUp() override {
        settings_.storeKind = Redeem::StoreKind::PostgreSql;
        PrepareStore(settings_);
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // With a password in the URL (the cluster's trust login ignores it), which no log may show.
        settings_.storeUrl = PgCluster::Shared().Url(
            settings_.storeUrl.substr(settings_.storeUrl.rfind('/') + 1), kPassword);
        dir_ = std::filesystem::temp_directory_path() / ("redeem-two-processes-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        config_ = (dir_ / "settings.json").string();
        std::ofstream(config_) << nlohmann::json{{"host", "127.0.0.1"},
                                                 {"transportKey", kKey},
                                                 {"store", {{"kind", "postgresql"}, {"url", settings_.storeUrl}}},
                                                 {"configAnswer", SmallAnswer()}}
                                      .dump();
    }
    void TearDown() override {
        for (Child& c : servers_) {
            if (c.pid > 0) {
                kill(c.pid, SIGKILL);
                c.Wait();
            }
        }
        std::filesystem::remove_all(dir_);
    }

    // Starts process i and returns its port; 0 when it did not come up.
    int StartServer(int i) {
        servers_[i] = Child::Start({kProgram, "--config", config_, "--port", "0"}, {},
                                   (dir_ / ("server" + std::to_string(i) + ".log")).string());
        const std::string line = servers_[i].ReadLine();
        const std::string prefix = "listening on 127.0.0.1:";
        return line.starts_with(prefix) ? std::stoi(line.substr(prefix.size())) : 0;
    }

    Redeem::Settings settings_;
    std::filesystem::path dir_;
    std::string config_;
    Child servers_[2];
};

TEST_F(TwoProcesses, EveryAcknowledgedSubmissionIsStoredOnceThroughAKill) {
    std::atomic<int> ports[2];
    for (int i = 0; i < 2; ++i) {
        ports[i] = StartServer(i);
        ASSERT_GT(ports[i].load(), 0);
    }

    constexpr int kClients = 16;
    const auto duration = std::chrono::seconds(SoakSeconds());
    const auto end = Clock::now() + duration;
    std::mutex mutex;
    std::map<std::string, std::string> acknowledged;  // "device/amount" -> review id
    std::vector<std::string> contradictions;
    std::atomic<int> answers{0};
    std::atomic<int> unanswered{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            const std::string device = "dev-" + std::to_string(c);
            for (int n = 0; Clock::now() < end; ++n) {
                nlohmann::ordered_json body = SubmissionBody("PayPal", "g1", 10, 10 + n * 0.01);
                body["deviceId"] = device;
                const std::string sealed = Seal(body.dump());
                const std::string key = device + "/" + std::to_string(n);
                // Every fourth body is sent again to the other process after its answer; any body
                // without an answer goes there too, until one comes.
                int sends = n % 4 == 0 ? 2 : 1;
                for (int attempt = 0; sends > 0 && attempt < 50; ++attempt) {
                    httplib::Client client("127.0.0.1", ports[(c + attempt) % 2].load());
                    client.set_connection_timeout(2);
                    client.set_read_timeout(5);
                    auto res = client.Post("/submitV2_1", sealed, "text/plain");
                    if (!res || res->status != 200) {
                        ++unanswered;
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        continue;
                    }
                    ++answers;
                    --sends;
                    auto answer = nlohmann::json::parse(Unseal(res->body).value_or("{}"), nullptr, false);
                    const std::string id = answer.is_object() && answer.value("isSuccess", false)
                                               ? answer["data"].value("reviewId", "")
                                               : "";
                    std::lock_guard lock(mutex);
                    auto [it, fresh] = acknowledged.emplace(key, id);
                    if (id.empty() || (!fresh && it->second != id)) {
                        contradictions.push_back(key + ": " + it->second + " then " + id);
                    }
                }
            }
        });
    }

    // Halfway, one process dies without a chance to clean up and comes back on a new port.
    std::this_thread::sleep_until(end - duration / 2);
    kill(servers_[0].pid, SIGKILL);
    servers_[0].Wait();
    servers_[0] = {};
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ports[0] = StartServer(0);
    EXPECT_GT(ports[0].load(), 0);

    for (auto& t : clients) {
        t.join();
    }
    EXPECT_THAT(contradictions, ::testing::IsEmpty());

    auto store = Redeem::PostgresStore::OpenReadOnly(settings_.storeUrl);
    ASSERT_TRUE(store.ok()) << store.status().ToString();
    auto rows = (*store)->List();
    ASSERT_TRUE(rows.ok()) << rows.status().ToString();
    std::map<std::string, int> acceptedRowsOf;  // review id -> accepted rows carrying it
    std::set<std::pair<std::string, std::string>> acceptedBodies;
    for (const Redeem::Submission& row : *rows) {
        if (row.status == "accepted") {
            ++acceptedRowsOf[row.reviewId];
            EXPECT_TRUE(acceptedBodies.emplace(row.deviceId, row.bodyHash).second)
                << "two accepted rows of one body from " << row.deviceId;
        }
    }
    for (const auto& [key, id] : acknowledged) {
        EXPECT_EQ(acceptedRowsOf[id], 1) << key << " answered " << id;
    }
    std::printf("%d s, %d clients over 2 processes, one killed: %zu submissions acknowledged, %d answers, "
                "%d sends without an answer, %zu rows\n",
                SoakSeconds(), kClients, acknowledged.size(), answers.load(), unanswered.load(), rows->size());
    EXPECT_GT(acknowledged.size(), 0u);

    // The listing reads the same database; the URL's user never shows.
    Child listing = Child::Start({kProgram, "submissions", "--db", settings_.storeUrl});
    const std::string text = listing.ReadAll();
    EXPECT_EQ(listing.Wait(), 0);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(rows->size() + 1));
    EXPECT_THAT(text, ::testing::Not(HasSubstr(kAccount)));
    for (const char* log : {"server0.log", "server1.log"}) {
        std::ifstream in(dir_ / log);
        const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_THAT(logged, HasSubstr("accepted submission")) << log;
        EXPECT_THAT(logged, ::testing::Not(HasSubstr(kPassword))) << log;
    }
}

}  // namespace
}  // namespace ServerTest
