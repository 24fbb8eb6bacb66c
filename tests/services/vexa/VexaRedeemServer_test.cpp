// The SDK against a real redeem-server (the service the binary runs) on 127.0.0.1 and a free port,
// with the development configuration and a test key.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

#include "VexaFixture.h"
#include "platform/async/TaskScope.h"
#include "services/vexa/VexaAchievementManager.h"
#include "services/vexa/VexaConfigManager.h"
#include "support/TempFolder.h"
#include "tests/server/LocalServer.h"
#include "tests/server/SelfSigned.h"

namespace VexaTest {
namespace {

class VexaWithRedeemServer : public VexaFixture {
protected:
    void SetUp() override {
        VexaFixture::SetUp();
        server_ = std::make_unique<ServerTest::LocalServer>(dir_ / "server",
                                                            ServerTest::LocalServer::Development(kKey));
        ASSERT_TRUE(server_->status().ok()) << server_->status().ToString();
    }
    void TearDown() override {
        host_.reset();  // closes the client's kept-alive connections before the server stops
        server_.reset();
        VexaFixture::TearDown();
    }

    std::shared_ptr<VexaNS::VexaConfig> Load(const std::string& channel) {
        VexaNS::InitInfo info{
            "tilechain", "android", "idfa-1", "1.0.0", "dev-1", channel, "com.example.tilechain"};
        std::optional<std::shared_ptr<VexaNS::VexaConfig>> result;
        auto manager = std::make_shared<VexaNS::VexaConfigManager>(
            *host_, [&](std::shared_ptr<VexaNS::VexaConfig> c) { result = std::move(c); }, info);
        manager->LoadConfig();
        loop_.RunUntil([&] { return result.has_value(); }, 60000);
        return result.value_or(nullptr);
    }

    std::unique_ptr<ServerTest::LocalServer> server_;
};

TEST_F(VexaWithRedeemServer, ConfigurationTimeAndRefusalTravelBothWays) {
    MakeHost(server_->BaseUrl());

    // The server-time read counts the first active day.
    VexaNS::VexaAchievementManager achievements(*host_);
    ASSERT_TRUE(loop_.RunUntil([&] { return achievements.GetActiveDay() == 1; }, 2000));
    EXPECT_EQ(VexaNS::VexaStore::GetString("last_date"), "2023-11-14");

    std::shared_ptr<VexaNS::VexaConfig> config = Load("organic");
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->isSuccess);
    EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon"}));
    ASSERT_TRUE(config->GetAllItems("PayPal"));
    EXPECT_FALSE(config->GetAllItems("PayPal")->empty());
    EXPECT_EQ(ReadCache(),
              server_->settings().configAnswer->Json().dump());  // the plain text the server sealed

    // A channel the pass rule refuses: the refusal is cached in its place.
    std::shared_ptr<VexaNS::VexaConfig> refused = Load("blocked");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->isSuccess);
    EXPECT_EQ(ReadCache(), R"({"isSuccess":false})");
}

Async::Task<> Capture(Async::Task<Io::HttpResponse> task, std::optional<Io::HttpResponse>* out) {
    *out = co_await std::move(task);
}

// The game's client keeps its certificate and host checks: only the server's own authority, for the
// address asked, lets an answer through, and a broken authority file fails rather than trusting less.
TEST(HttpsTrust, OnlyTheServersAuthorityForItsAddressLetsAnAnswerThrough) {
    TestSupport::TempFolder folder;
    const Redeem::TlsFiles server = ServerTest::MakeSelfSigned(folder.Path(), "server");
    const Redeem::TlsFiles other = ServerTest::MakeSelfSigned(folder.Path(), "other");
    const Redeem::TlsFiles elsewhere =
        ServerTest::MakeSelfSigned(folder.Path(), "elsewhere", "DNS:elsewhere.test");
    ASSERT_FALSE(server.certificate.empty() || other.certificate.empty() || elsewhere.certificate.empty());
    std::ofstream(folder / "not-pem.txt") << "not a certificate\n";
    struct Case {
        const char* name;
        Redeem::TlsFiles shown;        // what the server presents
        std::filesystem::path caFile;  // what the client trusts beside the system
        const char* errorHas;          // "" for an answer
    };
    const Case cases[] = {
        {"its own authority", server, server.certificate, ""},
        {"the system's authorities only", server, {}, "certificate"},
        {"another authority", server, other.certificate, "certificate"},
        {"its authority, another host name", elsewhere, elsewhere.certificate, "127.0.0.1"},
        {"a missing authority file", server, folder / "none.pem", "CA file"},
        {"an authority file without a certificate", server, folder / "not-pem.txt", "no PEM certificate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTest::LocalServer local(folder / c.name, ServerTest::LocalServer::Development(kKey),
                                      {.tls = c.shown});
        ASSERT_TRUE(local.status().ok()) << local.status().ToString();
        Loop::MainLoop loop(Loop::ClockMode::Virtual);
        std::optional<Io::HttpResponse> answer;
        {
            Io::HttpClient client(loop, {c.caFile});
            Async::TaskScope tasks;
            tasks.Start(Capture(client.Get(local.BaseUrl() + "/timestamp", 5000), &answer));
            loop.RunUntil([&] { return answer.has_value(); }, 10000);
        }
        ASSERT_TRUE(answer.has_value());
        if (*c.errorHas == '\0') {
            EXPECT_EQ(answer->status, 200) << answer->error;
            EXPECT_THAT(answer->body, ::testing::HasSubstr(std::to_string(ServerTest::kNowMs)));
        } else {
            EXPECT_EQ(answer->status, 0);
            EXPECT_THAT(answer->error, ::testing::HasSubstr(c.errorHas));
        }
    }
}

}  // namespace
}  // namespace VexaTest
