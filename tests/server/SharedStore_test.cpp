// Several server processes over one store: each test opens a connection of its own per "process", as a
// second redeem-server would. Then a PostgreSQL database that goes away under a running server.
#include "ServerHarness.h"
#include "PgCluster.h"

#include "platform/core/Log.h"
#include "server/GroupCommitStore.h"
#include "server/OpenStore.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <thread>

namespace ServerTest {
namespace {

using ::testing::HasSubstr;

// Runs several stores over one database to check what separate server processes may rely on, then
// a server whose database disappears. SharedStore prepares one set of settings for each store
// kind, and each Open() on it gives a separate connection to the same data. LostDatabase starts a
// LocalServer on the shared PostgreSQL cluster and sends submissions over HTTP while it cuts
// connections or stops the cluster. Because that cluster is shared, its TearDown has to bring it
// up again.
class SharedStore : public ::testing::TestWithParam<Redeem::StoreKind> {
protected:
    void SetUp() override {
        // Process id and counter together keep the folders apart, both between programs and
        // between tests of one program.
        dir_ = std::filesystem::temp_directory_path() /
               ("redeem-shared-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        settings_.storeKind = GetParam();
        settings_.storePath = (dir_ / "store.db").string();
        // Runs last because it works on the finished settings: for PostgreSQL it prepares a fresh
        // database, or skips the test when there is none to be had.
        PrepareStore(settings_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Returns null after recording a failure, so callers assert the pointer before they use it.
    std::unique_ptr<Redeem::BatchStore> Open() {
        auto opened = Redeem::OpenStore(settings_);
        EXPECT_TRUE(opened.ok()) << opened.status().ToString();
        return opened.ok() ? std::move(opened).value() : nullptr;
    }

    // Sets the stored schema version, as a later redeem-server would have left it.
    void SetVersion(int version) {
        if (GetParam() == Redeem::StoreKind::PostgreSql) {
            pqxx::connection other(settings_.storeUrl);
            // A nontransaction commits each statement by itself, so the update stays without a
            // commit call.
            pqxx::nontransaction tx(other);
            tx.exec("UPDATE schema_version SET version = " + std::to_string(version));
            return;
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(settings_.storePath.c_str(), &raw), SQLITE_OK);
        const std::string pragma = "PRAGMA user_version=" + std::to_string(version);
        ASSERT_EQ(sqlite3_exec(raw, pragma.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }

    // Only the body hash varies: two calls with the same hash describe the same request sent
    // again.
    static Redeem::Submission Accepted(const std::string& bodyHash) {
        Redeem::Submission s;
        s.timeMs = kNowMs;
        s.deviceId = "dev-1";
        s.itemCurrency = "PayPal";
        s.itemName = "g1";
        s.itemValueCents = 1000;
        s.amountCents = 1000;
        s.status = "accepted";
        s.bodyHash = bodyHash;
        return s;
    }

    std::filesystem::path dir_;
    Redeem::Settings settings_;
    static inline std::atomic<int> counter_{0};
};
INSTANTIATE_TEST_SUITE_P(Both, SharedStore,
                         ::testing::Values(Redeem::StoreKind::Sqlite, Redeem::StoreKind::PostgreSql),
                         StoreName);

// A retried body reaching both processes at once: one accepted row, and every answer names it.
TEST_P(SharedStore, TwoProcessesKeepOneAcceptedRowPerBody) {
    auto first = Open();
    auto second = Open();
    ASSERT_TRUE(first && second);
    // Each wrapper takes over one connection, so nothing is shared between the two except the
    // database itself.
    Redeem::GroupCommitStore processes[] = {Redeem::GroupCommitStore(std::move(first)),
                                            Redeem::GroupCommitStore(std::move(second))};
    const Redeem::RecordOptions options{Redeem::RandomReviewIds(), 600000};
    constexpr int kThreads = 16;
    constexpr int kEach = 4;
    // Holds the threads back until the last one exists; otherwise the early ones could finish
    // before there is any competition.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Sized in advance, and each thread appends only to its own inner list, so no lock is needed.
    std::vector<std::vector<Core::Result<Redeem::Recorded>>> outcomes(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kEach; ++i) {
                // Every thread sends the shared body and its own one, each again and again.
                for (const std::string& hash : {std::string("shared"), "own-" + std::to_string(t)}) {
                    // Switches process on each round: thread 3 uses process 1, 0, 1, 0. A thread's
                    // own body thus reaches both processes, and the shared one reaches both from
                    // many threads at once.
                    outcomes[t].push_back(processes[(t + i) % 2].Record(Accepted(hash), options));
                }
            }
        });
    }
    go = true;
    for (auto& t : threads) {
        t.join();
    }

    auto rows = processes[0].List();
    ASSERT_TRUE(rows.ok()) << rows.status().ToString();
    // 16 threads, 4 rounds and 2 bodies make 128 rows. Repeats are kept as rows of their own, not
    // dropped.
    ASSERT_EQ(rows->size(), static_cast<size_t>(kThreads * kEach * 2));
    std::map<std::string, std::string> acceptedIdOf;  // body hash -> review id of its accepted row
    for (const Redeem::Submission& row : *rows) {
        if (row.status == "accepted") {
            // emplace reports false when the hash is already there, which means that both
            // processes accepted the same body.
            EXPECT_TRUE(acceptedIdOf.emplace(row.bodyHash, row.reviewId).second)
                << "a second accepted row of " << row.bodyHash;
        }
    }
    // One accepted row for the shared body and one for each of the 16 own bodies, 17 in all.
    EXPECT_EQ(acceptedIdOf.size(), static_cast<size_t>(kThreads + 1));
    for (const Redeem::Submission& row : *rows) {
        // A repeat that was not accepted must still carry the review id of the accepted row.
        EXPECT_EQ(row.reviewId, acceptedIdOf[row.bodyHash]) << row.status << " row " << row.id;
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kEach * 2; ++i) {
            const auto& outcome = outcomes[t][i];
            ASSERT_TRUE(outcome.ok()) << outcome.status().ToString();
            // A round pushes the shared body first and the own one second, so even positions
            // belong to "shared". Changing the order of the hashes above breaks this mapping.
            EXPECT_EQ(outcome->reviewId, acceptedIdOf[i % 2 == 0 ? "shared" : "own-" + std::to_string(t)]);
        }
    }
}

TEST_P(SharedStore, StartingAgainstAMigratedStoreKeepsItAndANewerOneIsRefused) {
    // Processes starting together on a fresh store: one migrates, the others find it done.
    std::vector<std::unique_ptr<Redeem::BatchStore>> stores(4);
    std::vector<std::thread> starts;
    std::vector<Core::Status> failures(stores.size());
    for (size_t i = 0; i < stores.size(); ++i) {
        starts.emplace_back([&, i] {
            auto opened = Redeem::OpenStore(settings_);
            // The status is copied before the value is moved out. Threads write only to their own
            // index, and the results are judged after the join.
            failures[i] = opened.status();
            if (opened.ok()) {
                stores[i] = std::move(opened).value();
            }
        });
    }
    for (auto& t : starts) {
        t.join();
    }
    for (const Core::Status& failure : failures) {
        ASSERT_TRUE(failure.ok()) << failure.ToString();
    }
    ASSERT_TRUE(stores[0]->Record(Accepted("kept"), {Redeem::RandomReviewIds(), 0}).ok());
    // Closes the four connections, so the row read next must come from the stored data and not
    // from a store still open.
    stores.clear();

    auto again = Open();
    ASSERT_TRUE(again);
    auto rows = again->List();
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().bodyHash, "kept");
    // Lets go of the store before SetVersion changes it through another connection.
    again.reset();

    // 99 plays a schema version from the future. The store must be refused instead of being
    // migrated or used.
    SetVersion(99);
    auto newer = Redeem::OpenStore(settings_);
    ASSERT_FALSE(newer.ok());
    EXPECT_EQ(newer.status().kind(), Core::StatusKind::FailedPrecondition);
    EXPECT_THAT(newer.status().message(), HasSubstr("newer redeem-server"));
}

// A server over a PostgreSQL database whose connection is cut, then whose cluster stops and starts.
class LostDatabase : public ::testing::Test {
protected:
    static constexpr const char* kPassword = "pw-Secret-9";  // ignored by the cluster's trust login

    void SetUp() override {
        settings_ = LocalServer::WithAnswer(kKey, SmallAnswer());
        settings_.storeKind = Redeem::StoreKind::PostgreSql;
        PrepareStore(settings_);
        // A skip or fatal failure inside PrepareStore only leaves that function, so SetUp has to
        // look for it and stop here.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Takes the database name from behind the last slash of the URL, then builds the URL again
        // with a password in it, which gives the log check at the end something to look for.
        database_ = settings_.storeUrl.substr(settings_.storeUrl.rfind('/') + 1);
        settings_.storeUrl = PgCluster::Shared().Url(database_, kPassword);
        local_ = std::make_unique<LocalServer>(std::filesystem::temp_directory_path(), settings_);
        ASSERT_TRUE(local_->status().ok()) << local_->status().ToString();
        client_ = std::make_unique<httplib::Client>("127.0.0.1", local_->Port());
    }
    // Runs after a skipped or failed test too. The client and server go first, and the cluster is
    // started only where PostgreSQL is available.
    void TearDown() override {
        client_.reset();
        local_.reset();
        if (PgCluster::Shared().Available()) {
            ASSERT_TRUE(PgCluster::Shared().Start().ok());  // for the next test in this program
        }
    }

    // Returns -1 when no HTTP answer came at all, so that a broken connection is not mistaken for
    // a 503. The amount marks the request: 10 is stored as 1000 cents.
    int Submit(double amount) {
        auto res = client_->Post("/submitV2_1", Seal(SubmissionBody("PayPal", "g1", 10, amount).dump()),
                                 "text/plain");
        return res ? res->status : -1;
    }

    void CutConnections() {
        pqxx::connection admin(PgCluster::Shared().Url());
        pqxx::nontransaction tx(admin);
        // Ends the sessions of this one database while the cluster keeps running, so a new
        // connection can be made at once.
        tx.exec_params("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1",
                       database_);
    }

    Redeem::Settings settings_;
    std::string database_;
    std::unique_ptr<LocalServer> local_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(LostDatabase, SubmissionsAre503UntilItIsBackAndNothingAcknowledgedIsLost) {
    Core::LogCapture log;
    ASSERT_EQ(Submit(10), 200);

    CutConnections();
    // The server notices the loss only when it uses the dead connection. This submission is
    // refused, not quietly repeated, as the stored amounts show at the end.
    EXPECT_EQ(Submit(11), 503);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "lost the database connection"));
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "503 /submitV2_1"));
    // The connection is made again for the next one.
    EXPECT_EQ(Submit(12), 200);

    PgCluster::Shared().Stop();
    EXPECT_EQ(Submit(13), 503);  // finds the connection gone
    EXPECT_EQ(Submit(13), 503);  // tries to make it again
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "cannot reconnect"));
    // Configuration needs no store.
    auto config = client_->Post("/mulitConfigV2_1", Seal(ConfigRequest()), "text/plain");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);

    ASSERT_TRUE(PgCluster::Shared().Start().ok());
    int status = 0;
    // Waits at most about 10 seconds plus the time of the requests. It stops at the first 200, so
    // 14 is stored once.
    for (int i = 0; i < 100 && (status = Submit(14)) != 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the back-off
    }
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "connected to the database again"));

    std::vector<int64_t> amounts;
    for (const Redeem::Submission& row : local_->Submissions()) {
        amounts.push_back(row.amountCents);
    }
    // Exactly the submissions answered with 200 are there: 10, 12 and 14. The 11 and both 13s got
    // a 503 and left no row, so a client may send them again.
    EXPECT_EQ(amounts, (std::vector<int64_t>{1000, 1200, 1400}));
    for (const Core::LogLine& line : log.Lines()) {
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr(kPassword)));
    }
}

}  // namespace
}  // namespace ServerTest
