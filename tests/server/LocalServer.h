#pragma once
// The one in-process redeem-server of the tests and benchmarks: the real service, store and HTTP front
// on 127.0.0.1 and a free port, with its store in a given folder. No test framework here, so the
// benchmarks use it too.
//
//   ServerTest::LocalServer server(folder, ServerTest::LocalServer::Development(kKey));
//   if (!server.status().ok()) { ... }
//   client.Post(server.BaseUrl() + "/submitV2_1", ...);

#include "platform/core/Status.h"
#include "server/RedeemServer.h"
#include "server/RedeemService.h"
#include "server/Settings.h"
#include "server/SubmissionStore.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ServerTest {

inline constexpr int64_t kNowMs = 1700000000123;  // 2023-11-14T22:13:20Z

class LocalServer {
public:
    struct Options {
        Redeem::Clock clock = [] { return kNowMs; };
        Redeem::ReviewIdSource reviewIds = Redeem::RandomReviewIds();
        bool groupCommit = true;  // false: the store syncs each submission on its own
        Redeem::TlsFiles tls;
    };

    // The development settings of config/redeem-server.json, with another key when one is given.
    static Redeem::Settings Development(const std::string& key = {});

    // Settings with the given key and configuration answer (which must pass the schema check).
    static Redeem::Settings WithAnswer(const std::string& key, nlohmann::json answer);

    // Starts at once. A SQLite store is folder/store.db; a PostgreSQL one is the settings' URL.
    LocalServer(const std::filesystem::path& folder, Redeem::Settings settings, Options options);
    LocalServer(const std::filesystem::path& folder, Redeem::Settings settings);

    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Stops the front and the service; the store stays, so Start serves it again.
    void Stop();
    void Start(Options options);

    const Core::Status& status() const { return status_; }
    int Port() const { return port_; }
    std::string BaseUrl() const;
    Redeem::Settings& settings() { return settings_; }
    Redeem::SubmissionStore& Store() { return *store_; }
    Redeem::RedeemServer& Front() { return *server_; }
    std::vector<Redeem::Submission> Submissions();

private:
    Redeem::Settings settings_;
    Core::Status status_;
    std::unique_ptr<Redeem::SubmissionStore> store_;
    std::unique_ptr<Redeem::RedeemService> service_;
    std::unique_ptr<Redeem::RedeemServer> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
};

}  // namespace ServerTest
