// The SDK against a real redeem-server (the service the binary runs) on 127.0.0.1 and a free port,
// with the development configuration and a test key.
#include <gtest/gtest.h>

#include <thread>

#include "VexaFixture.h"
#include "server/RedeemServer.h"
#include "server/RedeemService.h"
#include "server/Settings.h"
#include "server/SubmissionStore.h"
#include "services/vexa/VexaAchievementManager.h"
#include "services/vexa/VexaConfigManager.h"

namespace VexaTest {
namespace {

class VexaWithRedeemServer : public VexaFixture {
protected:
    void SetUp() override {
        VexaFixture::SetUp();
        const std::string store = (dir_ / "server.db").string();
        auto loaded = Redeem::Settings::Load(std::string(TILECHAIN_SOURCE_DIR) + "/config/redeem-server.json",
                                             [store](const char* name) -> std::optional<std::string> {
                                                 if (std::string_view(name) == "REDEEM_SERVER_KEY") {
                                                     return kKey;
                                                 }
                                                 if (std::string_view(name) == "REDEEM_SERVER_STORE") {
                                                     return store;
                                                 }
                                                 return std::nullopt;
                                             });
        ASSERT_TRUE(std::holds_alternative<Redeem::Settings>(loaded)) << std::get<std::string>(loaded);
        settings_ = std::get<Redeem::Settings>(loaded);
        auto opened = Redeem::SubmissionStore::Open(settings_.storePath);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Redeem::SubmissionStore>>(opened));
        store_ = std::move(std::get<0>(opened));
        service_ = std::make_unique<Redeem::RedeemService>(settings_, *store_,
                                                           [] { return int64_t{1700000000123}; });
        server_ = std::make_unique<Redeem::RedeemServer>(*service_);
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->Run(); });
    }
    void TearDown() override {
        host_.reset();  // closes the client's kept-alive connections, so the server stops at once
        if (server_) {
            server_->Stop();
            thread_.join();
        }
        host_.reset();
        server_.reset();
        service_.reset();
        store_.reset();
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

    Redeem::Settings settings_;
    std::unique_ptr<Redeem::SubmissionStore> store_;
    std::unique_ptr<Redeem::RedeemService> service_;
    std::unique_ptr<Redeem::RedeemServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(VexaWithRedeemServer, ConfigurationTimeAndRefusalTravelBothWays) {
    MakeHost("http://127.0.0.1:" + std::to_string(port_));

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
    EXPECT_EQ(ReadCache(), settings_.configAnswer->Json().dump());  // the plain text the server sealed

    // A channel the pass rule refuses: the refusal is cached in its place.
    std::shared_ptr<VexaNS::VexaConfig> refused = Load("blocked");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->isSuccess);
    EXPECT_EQ(ReadCache(), R"({"isSuccess":false})");
}

}  // namespace
}  // namespace VexaTest
