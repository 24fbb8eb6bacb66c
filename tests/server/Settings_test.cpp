// Settings file and environment, and the development configuration the game runs against.
#include "server/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

Redeem::EnvironmentReader Environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

json MinimalSettings() {
    return json{{"transportKey", "FileKey123456789"},
                {"configAnswer", {{"isSuccess", true}, {"data", {{"mulit_currency", json::array()}}}}}};
}

TEST(Settings, EnvironmentOverridesTheFile) {
    json file = MinimalSettings();
    file["port"] = 9000;
    file["storePath"] = "file.db";
    auto parsed = Redeem::Settings::Parse(file.dump(), Environment({{"REDEEM_SERVER_KEY", "EnvKey0123456789"},
                                                                    {"REDEEM_SERVER_PORT", "0"},
                                                                    {"REDEEM_SERVER_STORE", "env.db"},
                                                                    {"REDEEM_SERVER_HOST", "127.0.0.2"}}));
    ASSERT_TRUE(std::holds_alternative<Redeem::Settings>(parsed)) << std::get<std::string>(parsed);
    const auto& settings = std::get<Redeem::Settings>(parsed);
    EXPECT_EQ(settings.transportKey, "EnvKey0123456789");
    EXPECT_EQ(settings.port, 0);
    EXPECT_EQ(settings.storePath, "env.db");
    EXPECT_EQ(settings.host, "127.0.0.2");
}

TEST(Settings, KeyMayComeFromTheEnvironmentAlone) {
    json file = MinimalSettings();
    file.erase("transportKey");
    auto parsed =
        Redeem::Settings::Parse(file.dump(), Environment({{"REDEEM_SERVER_KEY", "EnvKey0123456789"}}));
    ASSERT_TRUE(std::holds_alternative<Redeem::Settings>(parsed));
    EXPECT_EQ(std::get<Redeem::Settings>(parsed).host, "127.0.0.1");
}

TEST(Settings, BadSettingsNameTheSettingAndNeverTheKey) {
    struct Case {
        const char* name;
        json file;
        std::map<std::string, std::string> env;
        const char* error;
    };
    auto with = [](const char* member, json value) {
        json file = MinimalSettings();
        file[member] = std::move(value);
        return file;
    };
    json noAnswer = MinimalSettings();
    noAnswer.erase("configAnswer");
    const Case cases[] = {
        {"key too short", with("transportKey", "FileKey12345"), {}, "transportKey"},
        {"key with a symbol", with("transportKey", "FileKey12345678!"), {}, "transportKey"},
        {"environment key too long",
         MinimalSettings(),
         {{"REDEEM_SERVER_KEY", "EnvKey01234567890"}},
         "transportKey"},
        {"port out of range", with("port", 70000), {}, "port"},
        {"port as text", with("port", "80"), {}, "port"},
        {"environment port not a number",
         MinimalSettings(),
         {{"REDEEM_SERVER_PORT", "80x"}},
         "REDEEM_SERVER_PORT"},
        {"unknown setting", with("prot", 80), {}, "prot: unknown setting"},
        {"no configuration answer", noAnswer, {}, "configAnswer: missing"},
        {"pass rule list of numbers",
         with("passRule", {{"refusedChannels", {1}}}),
         {},
         "passRule.refusedChannels"},
        {"pass rule misspelt",
         with("passRule", {{"refusedChanels", json::array()}}),
         {},
         "passRule.refusedChanels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Redeem::Settings::Parse(c.file.dump(), Environment(c.env));
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        const std::string& error = std::get<std::string>(parsed);
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_THAT(error, ::testing::Not(HasSubstr("Key123")));
        EXPECT_THAT(error, ::testing::Not(HasSubstr("EnvKey")));
    }
    auto notJson = Redeem::Settings::Parse("{", Environment({}));
    EXPECT_TRUE(std::holds_alternative<std::string>(notJson));
}

// The game's cash event names and shop item names must all be answered by the development server.
TEST(DevelopmentConfiguration, CoversEveryCashEventAndShopItem) {
    auto loaded = Redeem::Settings::Load(TILECHAIN_SOURCE_DIR "/config/redeem-server.json", Environment({}));
    ASSERT_TRUE(std::holds_alternative<Redeem::Settings>(loaded)) << std::get<std::string>(loaded);
    const auto& settings = std::get<Redeem::Settings>(loaded);
    EXPECT_EQ(settings.host, "127.0.0.1");

    std::map<std::string, std::set<std::string>> events;
    for (const json& currency : settings.configAnswer->Json().at("data").at("mulit_currency")) {
        for (const json& rule : currency.at("pop_rules")) {
            events[currency.at("currency")].insert(rule.at("event").get<std::string>());
        }
    }
    std::set<std::string> paypal = {"LevelPP", "FreePP", "ComboPP", "BigNumberPP", "BoxPP",     "FlyPP1",
                                    "FlyPP2",  "SignPP", "RatePP",  "FixTaskPP",   "FixTaskPP2"};
    for (int i = 1; i <= 9; ++i) {
        paypal.insert("GiftPP" + std::to_string(i));
    }
    const std::set<std::string> amazon = {"LevelAM",  "FreeAM", "ComboAM", "BigNumberAM",
                                          "OnlineAM", "FlyAM1", "FlyAM2"};
    for (const auto& name : paypal) {
        EXPECT_TRUE(events["PayPal"].count(name)) << name;
    }
    for (const auto& name : amazon) {
        EXPECT_TRUE(events["Amazon"].count(name)) << name;
    }

    for (const char* name :
         {"VexaItemNameTaskReward1", "VexaItemNameTaskReward2", "g0", "g1", "g2", "g3", "AllAmount"}) {
        EXPECT_TRUE(settings.configAnswer->ItemValue("PayPal", name).has_value()) << name;
    }
    for (const char* name : {"AllAmount", "g1", "g2", "g3", "g4"}) {
        EXPECT_TRUE(settings.configAnswer->ItemValue("Amazon", name).has_value()) << name;
    }
    EXPECT_EQ(settings.configAnswer->ItemValue("PayPal", "VexaItemNameTaskReward1"), 1000.0f);
    EXPECT_EQ(settings.configAnswer->ItemValue("PayPal", "VexaItemNameTaskReward2"), 5000.0f);
}

}  // namespace
