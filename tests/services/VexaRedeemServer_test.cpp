// The SDK against a real redeem-server (the service the binary runs) on 127.0.0.1 and a free port,
// with the development configuration and a test key.
#include <gtest/gtest.h>

#include <thread>

#include "VexaFixture.h"
#include "services/vexa/VexaAchievementManager.h"
#include "services/vexa/VexaConfigManager.h"
#include "tests/server/LocalServer.h"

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

}  // namespace
}  // namespace VexaTest
