// Settings file and environment, and the development configuration the game runs against.
#include "server/Settings.h"
#include "server/PriceOf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Checks how settings text, a settings file and environment values combine into one set of
// settings, and which inputs are turned down. Environment() wraps a map as the reader function
// that Parse and Load take, so the variables of a case come from its own map. MinimalSettings()
// gives a small JSON object that is accepted as it stands; a test adds, replaces or removes
// members and passes it to Parse as text or to Load through a file. The last test holds the
// development configuration against fixed lists of event and item names.
Redeem::EnvironmentReader Environment(std::map<std::string, std::string> values) {
    // The map is captured by value because the reader outlives the parameter; a reference would
    // dangle once Environment() returns.
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) {
            // A name outside the map reads as unset, which is a different answer from a variable
            // set to an empty text.
            return std::nullopt;
        }
        return it->second;
    };
}

// The key has 16 characters, letters and digits only, and the currency list may be empty. Cases
// that expect an error start from this object, so the error comes from the one thing they change.
json MinimalSettings() {
    return json{{"transportKey", "FileKey123456789"},
                {"configAnswer", {{"isSuccess", true}, {"data", {{"mulit_currency", json::array()}}}}}};
}

// Key, port and store path are given in both places with different values, so a result taken from
// the file would show. The host is given by the environment only.
TEST(Settings, EnvironmentOverridesTheFile) {
    json file = MinimalSettings();
    file["port"] = 9000;
    file["storePath"] = "file.db";
    auto parsed = Redeem::Settings::Parse(file.dump(), Environment({{"REDEEM_SERVER_KEY", "EnvKey0123456789"},
                                                                    {"REDEEM_SERVER_PORT", "0"},
                                                                    {"REDEEM_SERVER_STORE", "env.db"},
                                                                    {"REDEEM_SERVER_HOST", "127.0.0.2"}}));
    ASSERT_TRUE(parsed.ok()) << parsed.status().message();
    const auto& settings = (*parsed);
    EXPECT_EQ(settings.transportKey, "EnvKey0123456789");
    // The text "0" must arrive as the number 0 and win over 9000: port 0 is a real value that asks
    // for a free port, not a sign that nothing was set.
    EXPECT_EQ(settings.port, 0);
    EXPECT_EQ(settings.storePath, "env.db");
    EXPECT_EQ(settings.host, "127.0.0.2");
}

// The key is required, but not in the file: the check for it has to come after the environment has
// been applied.
TEST(Settings, KeyMayComeFromTheEnvironmentAlone) {
    json file = MinimalSettings();
    file.erase("transportKey");
    auto parsed =
        Redeem::Settings::Parse(file.dump(), Environment({{"REDEEM_SERVER_KEY", "EnvKey0123456789"}}));
    ASSERT_TRUE(parsed.ok());
    // Neither the file nor the environment names a host here, so this is the default, the loopback
    // address.
    EXPECT_EQ((*parsed).host, "127.0.0.1");
}

// Each case breaks one setting and expects the error to name it, by its path in the file or by its
// variable. An error may be printed or logged, so it must not repeat a key or a password.
TEST(Settings, BadSettingsNameTheSettingAndNeverTheKey) {
    struct Case {
        const char* name;
        json file;
        std::map<std::string, std::string> env;
        const char* error;
    };
    // Starts from a new minimal object on each call, so changes don't add up between cases. An
    // existing member such as transportKey is replaced; one such as port is added.
    auto with = [](const char* member, json value) {
        json file = MinimalSettings();
        file[member] = std::move(value);
        return file;
    };
    json noAnswer = MinimalSettings();
    noAnswer.erase("configAnswer");
    // The key cases sit around the accepted form: 12 characters, 16 with a symbol at the end, and
    // 17 from the environment. "80x" shows that leading digits are not enough for a port. Misspelt
    // names are errors at the top level and inside nested objects, so a typing mistake can't
    // silently leave a default in force.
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
        {"only one TLS file", with("tlsKey", "key.pem"), {}, "tlsCertificate and tlsKey"},
        {"amount limit below 1", with("maxAmount", 0), {}, "maxAmount"},
        {"connection limit misspelt", with("connections", {{"perAdress", 3}}), {}, "connections.perAdress"},
        {"header time-out as text",
         with("connections", {{"headerTimeoutMs", "5"}}),
         {},
         "connections.headerTimeoutMs"},
        {"pass rule misspelt",
         with("passRule", {{"refusedChanels", json::array()}}),
         {},
         "passRule.refusedChanels"},
        {"store of an unknown kind", with("store", {{"kind", "mysql"}, {"url", "x"}}), {}, "store.kind"},
        {"store without its kind", with("store", {{"path", "a.db"}}), {}, "store.kind"},
        {"PostgreSQL store without a URL", with("store", {{"kind", "postgresql"}}), {}, "store.url"},
        {"PostgreSQL store with a path",
         with("store", {{"kind", "postgresql"}, {"path", "a.db"}}),
         {},
         "store.path: unknown setting"},
        {"SQLite store with a URL",
         with("store", {{"kind", "sqlite"}, {"url", "postgresql://h/db"}}),
         {},
         "store.url: unknown setting"},
        {"PostgreSQL URL of another scheme",
         with("store", {{"kind", "postgresql"}, {"url", "mysql://jane:Key123pw@h/db"}}),
         {},
         "store.url: must begin with postgresql://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Redeem::Settings::Parse(c.file.dump(), Environment(c.env));
        // Has to be fatal, since the lines below read an error message that a successful parse
        // does not have.
        ASSERT_TRUE(!parsed.ok());
        const std::string& error = parsed.status().message();
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_THAT(error, ::testing::Not(HasSubstr("Key123")));
        EXPECT_THAT(error, ::testing::Not(HasSubstr("EnvKey")));
    }
    // Text that is not JSON must come back as a failed result, not as an exception that leaves
    // Parse.
    auto notJson = Redeem::Settings::Parse("{", Environment({}));
    EXPECT_TRUE(!notJson.ok());
}

TEST(Settings, StoreNamesASqliteFileOrAPostgresqlDatabase) {
    struct Case {
        const char* name;
        json store;  // null: no "store" member
        std::map<std::string, std::string> env;
        Redeem::StoreKind kind;
        const char* path;
        const char* url;
    };
    const char* url = "postgresql://jane:pw@db.example:5432/redeem";
    // The path and URL are checked for both kinds, so the table also fixes what the unused one
    // holds: the default path beside a PostgreSQL URL, and in the last case the file's URL, which
    // stays although SQLite was chosen. Code that uses the settings must therefore go by storeKind
    // and not by which text is filled.
    const Case cases[] = {
        {"default", nullptr, {}, Redeem::StoreKind::Sqlite, "redeem-server.db", ""},
        {"SQLite", {{"kind", "sqlite"}, {"path", "a.db"}}, {}, Redeem::StoreKind::Sqlite, "a.db", ""},
        {"PostgreSQL", {{"kind", "postgresql"}, {"url", url}}, {}, Redeem::StoreKind::PostgreSql,
         "redeem-server.db", url},
        {"PostgreSQL from the environment", nullptr, {{"REDEEM_SERVER_STORE", url}},
         Redeem::StoreKind::PostgreSql, "redeem-server.db", url},
        {"SQLite from the environment over a PostgreSQL file setting",
         {{"kind", "postgresql"}, {"url", url}}, {{"REDEEM_SERVER_STORE", "env.db"}},
         Redeem::StoreKind::Sqlite, "env.db", url},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json file = MinimalSettings();
        // A null member would be a setting with a wrong type, not an absent one, so the default
        // case adds nothing.
        if (!c.store.is_null()) {
            file["store"] = c.store;
        }
        auto parsed = Redeem::Settings::Parse(file.dump(), Environment(c.env));
        ASSERT_TRUE(parsed.ok()) << parsed.status().message();
        EXPECT_EQ(parsed->storeKind, c.kind);
        EXPECT_EQ(parsed->storePath, c.path);
        EXPECT_EQ(parsed->storeUrl, c.url);
    }
}

// A run from the checkout must not leave accounts beside the sources in the working directory.
TEST(Settings, RelativePathsAreTakenFromTheSettingsFolder) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("redeem-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    json file = MinimalSettings();
    // Two relative paths and one absolute path: the first two must gain the folder of the settings
    // file, the third must stay as written.
    file["storePath"] = "data/store.db";
    file["tlsCertificate"] = "tls/cert.pem";
    file["tlsKey"] = "/etc/redeem/key.pem";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(folder / "settings.json") << file.dump();
    auto loaded = Redeem::Settings::Load((folder / "settings.json").string(), Environment({}));
    // Removed before the assertions, because a failing ASSERT leaves the function and would leave
    // the folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(loaded.ok()) << loaded.status().ToString();
    EXPECT_EQ(loaded->storePath, (folder / "data/store.db").string());
    EXPECT_EQ(loaded->tlsCertificate, (folder / "tls/cert.pem").string());
    EXPECT_EQ(loaded->tlsKey, "/etc/redeem/key.pem");

    auto development =
        Redeem::Settings::Load(TILECHAIN_SOURCE_DIR "/config/redeem-server.json", Environment({}));
    ASSERT_TRUE(development.ok());
    // The expected path is normalised, so the loaded one must be free of "." and ".." steps as
    // well.
    EXPECT_EQ(development->storePath,
              (std::filesystem::path(TILECHAIN_SOURCE_DIR) / "config/data/redeem-server.db")
                  .lexically_normal()
                  .string());
}

// The game's cash event names and shop item names must all be answered by the development server.
TEST(DevelopmentConfiguration, CoversEveryCashEventAndShopItem) {
    auto loaded = Redeem::Settings::Load(TILECHAIN_SOURCE_DIR "/config/redeem-server.json", Environment({}));
    ASSERT_TRUE(loaded.ok()) << loaded.status().message();
    const auto& settings = (*loaded);
    EXPECT_EQ(settings.host, "127.0.0.1");

    // Collects event names by currency; the set absorbs an event that has several rules.
    std::map<std::string, std::set<std::string>> events;
    for (const json& currency : settings.configAnswer->Json().at("data").at("mulit_currency")) {
        for (const json& rule : currency.at("pop_rules")) {
            events[currency.at("currency")].insert(rule.at("event").get<std::string>());
        }
    }
    std::set<std::string> paypal = {"LevelPP", "FreePP", "ComboPP", "BigNumberPP", "BoxPP",     "FlyPP1",
                                    "FlyPP2",  "SignPP", "RatePP",  "FixTaskPP",   "FixTaskPP2"};
    // Adds GiftPP1 to GiftPP9 to the 11 names above, which makes 20 for PayPal.
    for (int i = 1; i <= 9; ++i) {
        paypal.insert("GiftPP" + std::to_string(i));
    }
    const std::set<std::string> amazon = {"LevelAM",  "FreeAM", "ComboAM", "BigNumberAM",
                                          "OnlineAM", "FlyAM1", "FlyAM2"};
    for (const auto& name : paypal) {
        // The index operator creates an empty set for a currency that is not configured, so each
        // missing name is reported instead of an exception ending the test.
        EXPECT_TRUE(events["PayPal"].count(name)) << name;
    }
    for (const auto& name : amazon) {
        EXPECT_TRUE(events["Amazon"].count(name)) << name;
    }

    for (const char* name :
         {"VexaItemNameTaskReward1", "VexaItemNameTaskReward2", "g0", "g1", "g2", "g3", "AllAmount"}) {
        EXPECT_TRUE(ItemValue(*settings.configAnswer, "PayPal", name).has_value()) << name;
    }
    for (const char* name : {"AllAmount", "g1", "g2", "g3", "g4"}) {
        EXPECT_TRUE(ItemValue(*settings.configAnswer, "Amazon", name).has_value()) << name;
    }
    // An empty optional compares unequal to a number, so a missing item fails here without being
    // dereferenced. Both values are whole numbers that a float holds exactly, so plain equality is
    // enough.
    EXPECT_EQ(ItemValue(*settings.configAnswer, "PayPal", "VexaItemNameTaskReward1"), 1000.0f);
    EXPECT_EQ(ItemValue(*settings.configAnswer, "PayPal", "VexaItemNameTaskReward2"), 5000.0f);
}

}  // namespace
