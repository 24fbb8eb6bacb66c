#pragma once
// A redeem-server running in-process on 127.0.0.1, a free port, a test key and a store in a temporary
// folder, with a client that speaks the game's transport. A test that reads the client's answers
// includes <httplib.h>; one that builds JSON values includes <nlohmann/json.hpp>.

#include "tests/server/LocalServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Client;
class Result;
}  // namespace httplib

namespace ServerTest {

inline constexpr const char* kKey = "TestKey012345678";

// Two currencies, a few items; the pop and cash rules only need to pass the schema check.
nlohmann::json SmallAnswer();

std::string Seal(const std::string& plain, const std::string& key = kKey);
std::optional<std::string> Unseal(const std::string& body, const std::string& key = kKey);

// The configuration request of the game, members in its order.
std::string ConfigRequest(const std::string& channel = "organic", const std::string& deviceId = "dev-1");

inline constexpr const char* kAccount = "jane.doe@example.com";
inline constexpr const char* kEmail = "jane.mail@example.org";

// The submission body of the game's cash-out.
nlohmann::ordered_json SubmissionBody(const std::string& currency, const std::string& item, double itemValue,
                                      double amount);

// A fresh store of the kind in settings: a PostgreSQL database on the shared throwaway cluster, or
// nothing to do for SQLite. Skips the test when PostgreSQL is not installed.
void PrepareStore(Redeem::Settings& settings);

std::string StoreName(const ::testing::TestParamInfo<Redeem::StoreKind>& info);

// The server of a test: LocalServer with SmallAnswer() and a refused channel and device, over the
// store of Kind().
class ServerHarness : public ::testing::Test {
protected:
    ServerHarness();
    ~ServerHarness() override;

    virtual Redeem::StoreKind Kind() const { return Redeem::StoreKind::Sqlite; }

    void SetUp() override;
    void TearDown() override;

    void StartServer(Redeem::Clock clock, Redeem::ReviewIdSource ids);
    void StopServer();

    httplib::Result PostRaw(const std::string& path, const std::string& body);

    // Seals the plain text, posts it and opens the answer; none when the answer is not sealed.
    std::optional<std::string> Exchange(const std::string& path, const std::string& plain,
                                        int* status = nullptr);

    std::vector<Redeem::Submission> Stored() { return local_->Submissions(); }

    std::filesystem::path dir_;
    std::unique_ptr<LocalServer> local_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
    static inline std::atomic<int> counter_{0};
};

// The same, once over each store: TEST_P(..., ...) and INSTANTIATE_TEST_SUITE_P(Both, ...,
// ::testing::Values(Redeem::StoreKind::Sqlite, Redeem::StoreKind::PostgreSql), StoreName).
class StoreHarness : public ServerHarness, public ::testing::WithParamInterface<Redeem::StoreKind> {
protected:
    Redeem::StoreKind Kind() const override { return GetParam(); }
};

}  // namespace ServerTest
