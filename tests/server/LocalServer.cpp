/*
 * Runs the redeem-server inside the test process. The constructor checks the settings, opens the
 * store and calls Start, which builds the service on the store and the front on the service, then
 * serves from its own thread. Failures are kept in status_, so callers check it before using the
 * store or front. Stop takes down the front and service but keeps the store for another Start.
 */
#include "tests/server/LocalServer.h"

#include "server/ConfigAnswer.h"
#include "server/GroupCommitStore.h"
#include "server/OpenStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace ServerTest {

Redeem::Settings LocalServer::Development(const std::string& key) {
    // The lookup answers nullopt for every name, so it supplies no values.
    auto loaded = Redeem::Settings::Load(TILECHAIN_SOURCE_DIR "/config/redeem-server.json",
                                         [](const char*) { return std::nullopt; });
    Redeem::Settings settings = loaded.ok() ? std::move(loaded).value() : Redeem::Settings{};
    if (!key.empty()) {
        settings.transportKey = key;
    }
    return settings;
}

Redeem::Settings LocalServer::WithAnswer(const std::string& key, nlohmann::json answer) {
    Redeem::Settings settings;
    settings.transportKey = key;
    auto parsed = Redeem::ConfigAnswer::FromJson(std::move(answer));
    // A refused answer is not reported here; configAnswer is left unassigned for the constructor
    // to check.
    if (parsed.ok()) {
        settings.configAnswer = std::make_shared<const Redeem::ConfigAnswer>(std::move(parsed).value());
    }
    return settings;
}

LocalServer::LocalServer(const std::filesystem::path& folder, Redeem::Settings settings, Options options)
    : settings_(std::move(settings)) {
    if (!settings_.configAnswer) {
        status_ = Core::InvalidArgumentError("the configuration answer does not pass the schema check");
        return;
    }
    // Set before OpenStore, which gets its settings from here.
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

LocalServer::LocalServer(const std::filesystem::path& folder, Redeem::Settings settings)
    : LocalServer(folder, std::move(settings), Options{}) {}

LocalServer::~LocalServer() { Stop(); }

void LocalServer::Stop() {
    if (server_) {
        server_->Stop();
        // Run must have returned before the front is freed, and the front goes before the service
        // it refers to. A second call finds no server_ and skips the join.
        thread_.join();
    }
    server_.reset();
    service_.reset();
}

void LocalServer::Start(Options options) {
    // Assigning to thread_ while it is still joinable would end the program.
    Stop();
    service_ = std::make_unique<Redeem::RedeemService>(settings_, *store_, std::move(options.clock),
                                                       std::move(options.reviewIds));
    server_ = std::make_unique<Redeem::RedeemServer>(*service_, settings_.connections, options.tls);
    auto bound = server_->Bind("127.0.0.1", 0);
    if (!bound.ok()) {
        status_ = bound.status();
        // No thread runs yet, so a later Stop must not try to join one.
        server_.reset();
        return;
    }
    port_ = *bound;
    tls_ = !options.tls.certificate.empty();
    thread_ = std::thread([server = server_.get()] { server->Run(); });
}

std::string LocalServer::BaseUrl() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

std::vector<Redeem::Submission> LocalServer::Submissions() {
    // A failed read looks the same as an empty store.
    return store_->List().value_or(std::vector<Redeem::Submission>{});
}

}  // namespace ServerTest
