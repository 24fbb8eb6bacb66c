/*
 * Gives each server test its own folder, store and running redeem-server, and plays the device's
 * side of the protocol. SetUp builds the settings, prepares the store, and only then starts the
 * server and a client for its port. A test makes a body with ConfigRequest or SubmissionBody and
 * passes it to Exchange, which seals it, posts it through PostRaw and unseals the answer. Client
 * and port belong to the current server, so StartServer renews both.
 */
#include "tests/server/ServerHarness.h"

#include "platform/io/Crypto.h"
#include "tests/server/PgCluster.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <utility>

namespace ServerTest {

// The tests rely on these numbers: g1 costs 10 in PayPal and 2.5 in Amazon, and AllAmount, with a
// minimum of 5, exists for PayPal only.
nlohmann::json SmallAnswer() {
    return nlohmann::json::parse(R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[
      {"currency":"PayPal","is_float":"1",
       "item_configs":[
         {"item_name":"g1","value":"10","item_conditions":[{"name":"active_day","param":"2","op":"moreThan"}]},
         {"item_name":"AllAmount","value":"5","item_conditions":[]}],
       "pop_rules":[{"name":"event_with_rate","pick_condition":"ad","param":"50","event":"LevelPP",
                     "coin_rule_name":"rand_coin"}],
       "cash_rule":{"name":"cost_total","params":[{"param":"0,1,5"},{"param":"10,0.5,1"}]}},
      {"currency":"Amazon","is_float":"1",
       "item_configs":[{"item_name":"g1","value":"2.5","item_conditions":[]}],
       "pop_rules":[{"name":"event_with_cooldown","pick_condition":"direct","param":"60","event":"OnlineAM",
                     "coin_rule_name":"fixed_coin","coin_num":"0.5"}],
       "cash_rule":{"name":"rand_cost_total","params":[{"param":"0,0.1,1"}]}}]}})");
}

// ECB takes no IV, so the same text and key give the same sealed body each time.
std::string Seal(const std::string& plain, const std::string& key) {
    return Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt(key, plain));
}

// Bad Base64 and a failed decryption both give nullopt; the caller cannot tell them apart.
std::optional<std::string> Unseal(const std::string& body, const std::string& key) {
    auto cipher = Io::Crypto::Base64Decode(body);
    if (!cipher.ok()) {
        return std::nullopt;
    }
    auto plain = Io::Crypto::AesEcbDecrypt(key, *cipher);
    if (!plain.ok()) {
        return std::nullopt;
    }
    return *std::move(plain);
}

std::string ConfigRequest(const std::string& channel, const std::string& deviceId) {
    return nlohmann::ordered_json{
        {"gameId", "tilechain"}, {"system", "android"}, {"packageName", "com.example.tilechain"},
        {"deviceId", deviceId},  {"idfa", "idfa-1"},    {"channel", channel},
        {"appVersion", "1.0.0"}}
        .dump();
}

// With PayPal, g1, the value 10 and a balance of at least 10 this body is accepted. The JSON is
// ordered because a test compares the stored achievement text, and sorting would move
// VEXA_active_day to the front.
nlohmann::ordered_json SubmissionBody(const std::string& currency, const std::string& item, double itemValue,
                                      double amount) {
    return nlohmann::ordered_json{
        {"gameId", "tilechain"},
        {"packageName", "com.example.tilechain"},
        {"system", "android"},
        {"deviceId", "dev-1"},
        {"idfa", nullptr},
        {"cashInfo",
         {{"amount", amount},
          {"paypalAccount", kAccount},
          {"email", kEmail},
          {"itemName", item},
          {"itemValue", itemValue},
          {"itemCurrency", currency}}},
        {"achievement",
         {{"VEXA_open_times", "3"}, {"VEXA_cash_amount_PayPal", "12.5"}, {"VEXA_active_day", "2"}}}};
}

// The skip and the assertions return from this function only, so a caller must check IsSkipped()
// and HasFatalFailure() before it goes on.
void PrepareStore(Redeem::Settings& settings) {
    if (settings.storeKind != Redeem::StoreKind::PostgreSql) {
        return;
    }
    PgCluster& cluster = PgCluster::Shared();
    // A machine without PostgreSQL skips the test, while a cluster that is present but did not
    // start fails it.
    if (!cluster.Available()) {
        GTEST_SKIP() << PgCluster::Missing();
    }
    ASSERT_TRUE(cluster.status().ok()) << cluster.status().ToString();
    settings.storeUrl = cluster.NewDatabase();
    ASSERT_FALSE(settings.storeUrl.empty()) << cluster.status().ToString();
}

// Test name suffixes may hold only letters, digits and underscores.
std::string StoreName(const ::testing::TestParamInfo<Redeem::StoreKind>& info) {
    return info.param == Redeem::StoreKind::PostgreSql ? "postgresql" : "sqlite";
}

// Out of line: the client is complete only here.
ServerHarness::ServerHarness() = default;
ServerHarness::~ServerHarness() = default;

void ServerHarness::SetUp() {
    // The process id separates test programs running side by side, and the counter separates tests
    // within one.
    dir_ = std::filesystem::temp_directory_path() /
           ("redeem-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Redeem::Settings settings = LocalServer::WithAnswer(kKey, SmallAnswer());
    settings.passRule.refusedChannels = {"blocked"};
    settings.passRule.refusedDevices = {"banned-device"};
    settings.storeKind = Kind();
    PrepareStore(settings);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    local_ = std::make_unique<LocalServer>(dir_, std::move(settings));
    ASSERT_TRUE(local_->status().ok()) << local_->status().ToString();
    port_ = local_->Port();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
}

// The client goes first, so its connection is closed before the server shuts down.
void ServerHarness::TearDown() {
    client_.reset();
    local_.reset();  // may never have started (a skipped test)
    std::filesystem::remove_all(dir_);
}

// The new server may listen on another port, so the old client cannot be kept.
void ServerHarness::StartServer(Redeem::Clock clock, Redeem::ReviewIdSource ids) {
    local_->Start({std::move(clock), std::move(ids), true, {}});
    ASSERT_TRUE(local_->status().ok()) << local_->status().ToString();
    port_ = local_->Port();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
}

// No request can be sent after this until StartServer has made a new client.
void ServerHarness::StopServer() {
    client_.reset();
    local_->Stop();
}

httplib::Result ServerHarness::PostRaw(const std::string& path, const std::string& body) {
    return client_->Post(path.c_str(), body, "text/plain");
}

// The status is written only when an answer came; without one the test is marked as failed.
std::optional<std::string> ServerHarness::Exchange(const std::string& path, const std::string& plain,
                                                   int* status) {
    auto res = PostRaw(path, Seal(plain));
    if (!res) {
        ADD_FAILURE() << "no answer from " << path;
        return std::nullopt;
    }
    if (status != nullptr) {
        *status = res->status;
    }
    return Unseal(res->body);
}

}  // namespace ServerTest
