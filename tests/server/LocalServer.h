#pragma once
// The one in-process redeem-server of the tests and benchmarks: the real service, store and HTTP front
// on 127.0.0.1 and a free port, with its store in a given folder. No test framework here, so the
// benchmarks use it too.
//
//   ServerTest::LocalServer server(folder, ServerTest::LocalServer::Development(kKey));
//   if (!server.status().ok()) { ... }
//   client.Post(server.BaseUrl() + "/submitV2_1", ...);

#include "server/GroupCommitStore.h"
#include "server/OpenStore.h"
#include "server/RedeemServer.h"
#include "server/RedeemService.h"
#include "server/Settings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
    static Redeem::Settings Development(const std::string& key = {}) {
        auto loaded = Redeem::Settings::Load(TILECHAIN_SOURCE_DIR "/config/redeem-server.json",
                                             [](const char*) { return std::nullopt; });
        Redeem::Settings settings = loaded.ok() ? std::move(loaded).value() : Redeem::Settings{};
        if (!key.empty()) {
            settings.transportKey = key;
        }
        return settings;
    }

    // Settings with the given key and configuration answer (which must pass the schema check).
    static Redeem::Settings WithAnswer(const std::string& key, nlohmann::json answer) {
        Redeem::Settings settings;
        settings.transportKey = key;
        auto parsed = Redeem::ConfigAnswer::FromJson(std::move(answer));
        if (parsed.ok()) {
            settings.configAnswer = std::make_shared<const Redeem::ConfigAnswer>(std::move(parsed).value());
        }
        return settings;
    }

    // Starts at once. A SQLite store is folder/store.db; a PostgreSQL one is the settings' URL.
    LocalServer(const std::filesystem::path& folder, Redeem::Settings settings, Options options)
        : settings_(std::move(settings)) {
        if (!settings_.configAnswer) {
            status_ = Core::InvalidArgumentError("the configuration answer does not pass the schema check");
            return;
        }
        settings_.host = "127.0.0.1";
        settings_.storePath = (folder / "store.db").string();
        auto opened = Redeem::OpenStore(settings_);
        if (!opened.ok()) {
            status_ = opened.status();
            return;
        }
        if (options.groupCommit) {
            store_ = std::make_unique<Redeem::GroupCommitStore>(std::move(opened).value());
        } else {
            store_ = std::move(opened).value();
        }
        Start(std::move(options));
    }
    LocalServer(const std::filesystem::path& folder, Redeem::Settings settings)
        : LocalServer(folder, std::move(settings), Options{}) {}

    ~LocalServer() { Stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Stops the front and the service; the store stays, so Start serves it again.
    void Stop() {
        if (server_) {
            server_->Stop();
            thread_.join();
        }
        server_.reset();
        service_.reset();
    }
    void Start(Options options) {
        Stop();
        service_ = std::make_unique<Redeem::RedeemService>(settings_, *store_, std::move(options.clock),
                                                           std::move(options.reviewIds));
        server_ = std::make_unique<Redeem::RedeemServer>(*service_, settings_.connections, options.tls);
        auto bound = server_->Bind("127.0.0.1", 0);
        if (!bound.ok()) {
            status_ = bound.status();
            server_.reset();
            return;
        }
        port_ = *bound;
        tls_ = !options.tls.certificate.empty();
        thread_ = std::thread([server = server_.get()] { server->Run(); });
    }

    const Core::Status& status() const { return status_; }
    int Port() const { return port_; }
    std::string BaseUrl() const {
        return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
    }
    Redeem::Settings& settings() { return settings_; }
    Redeem::SubmissionStore& Store() { return *store_; }
    Redeem::RedeemServer& Front() { return *server_; }
    std::vector<Redeem::Submission> Submissions() {
        return store_->List().value_or(std::vector<Redeem::Submission>{});
    }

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
