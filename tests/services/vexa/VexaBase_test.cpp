/*
 * Checks the helpers that the redeem SDK shares: sealing and opening text with the transport key,
 * reading and writing numbers, the cache file, and the settings that supply the server's address
 * and key. The cipher is tried against itself and then against the protocol code, so that both
 * ends agree on one format. Bad input has to come back as none or as an error status, and several
 * tests also make sure that the message gives away no key. The file tests work on the fixture's
 * cache path, while the last test reads the development configuration from the source tree.
 */
#include "services/vexa/VexaBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "VexaFixture.h"
#include "protocol/Transport.h"
#include "services/vexa/VexaSettings.h"

namespace VexaTest {
namespace {

using VexaNS::VexaBase;

class VexaBaseTest : public VexaFixture {
protected:
    // Used for absences: it states that a text appears nowhere in the captured log.
    bool AnyLineHas(std::string_view text) const { return Logged(text); }
};

TEST_F(VexaBaseTest, CipherRoundTripsInWholeBlocks) {
    // The lengths surround the 16-byte block: empty, shorter than a block, exactly one block, and
    // texts with escapes or multi-byte characters.
    for (std::string plain : {std::string(), std::string("abc"), std::string(16, 'x'),
                              std::string(R"({"gameId":"t\u00e9"})"), std::string("\xc3\xa9\xe2\x82\xac")}) {
        SCOPED_TRACE(plain);
        std::optional<std::string> sealed = VexaBase::AesEncryptorBase64(plain, kKey);
        ASSERT_TRUE(sealed);
        EXPECT_EQ(sealed->size() % 4, 0u);
        Core::Result<std::string> bytes = Io::Crypto::Base64Decode(*sealed);
        ASSERT_TRUE(bytes.ok());
        EXPECT_EQ(bytes->size() % 16, 0u);
        // Strictly greater, because padding is added even to a full block: 16 bytes of plain text
        // need at least 32 sealed, and empty text still gives a block.
        EXPECT_GT(bytes->size(), plain.size());
        EXPECT_EQ(VexaBase::AesDecryptorBase64(*sealed, kKey), plain);
    }
}

// A round trip alone would pass if both halves made the same mistake, so each direction is also
// checked against the protocol's own functions.
TEST_F(VexaBaseTest, CipherSpeaksTheServersTransport) {
    // A failed Seal becomes empty text, which the decryptor refuses, so the comparison fails
    // without reading an absent value.
    EXPECT_EQ(VexaBase::AesDecryptorBase64(Protocol::Seal(kKey, R"({"isSuccess":true})").value_or(""), kKey),
              R"({"isSuccess":true})");
    auto opened = Protocol::Open(kKey, *VexaBase::AesEncryptorBase64("abc", kKey));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(*opened, "abc");
}

TEST_F(VexaBaseTest, CipherFailuresAreNoneAndLogNoSecret) {
    const std::string sealed = Seal("the plain text");
    struct Case {
        const char* what;
        std::string text;
        std::string key;
    };
    // Each case breaks one condition. The line break sits inside otherwise good Base64 and must
    // not be skipped over. The fifteen bytes decode well but do not fill a block. The wrong key
    // has the right length, so it is not refused for its size, whereas the short key has 15
    // characters instead of 16.
    const Case cases[] = {
        {"not Base64", "@@@@", kKey},
        {"Base64 with a line break", sealed.substr(0, 4) + "\n" + sealed.substr(4), kKey},
        {"not whole blocks", Io::Crypto::Base64Encode("fifteen bytes!!"), kKey},
        {"empty", "", kKey},
        {"wrong key", sealed, "OtherKey01234567"},
        {"short key", sealed, "ShortKey0123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that every case has to produce its own error line.
        log_.Clear();
        EXPECT_EQ(VexaBase::AesDecryptorBase64(c.text, c.key), std::nullopt);
        EXPECT_TRUE(log_.Contains(Core::LogLevel::Error, "aes decryptor error"));
        EXPECT_FALSE(AnyLineHas(c.key));
        EXPECT_FALSE(AnyLineHas("the plain text"));
    }
    log_.Clear();
    EXPECT_EQ(VexaBase::AesEncryptorBase64("abc", "ShortKey0123456"), std::nullopt);
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Error, "aes encryptor error"));
    EXPECT_FALSE(AnyLineHas("ShortKey0123456"));
}

// Reading must not depend on the device's language: the point is the only decimal sign, and a
// comma or a space between digits refuses the text. Spaces around the number and a leading plus
// are accepted, but the rest must be a number to its last character.
TEST_F(VexaBaseTest, NumbersReadInvariantly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // 1e40 is beyond the largest float, about 3.4e38, and gives none instead of infinity. The
    // words for infinity and not-a-number are refused as well, so a parsed value is finite.
    const Case cases[] = {
        {"1.5", 1.5f},
        {" -2 ", -2.0f},
        {"+3", 3.0f},
        {"1e3", 1000.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"0.1", 0.1f},
        {"2E-1", 0.2f},
        {"1,5", std::nullopt},
        {"1 000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e40", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VexaBase::ParseFloat(c.text), c.value);
    }
    struct IntCase {
        const char* text;
        std::optional<int32_t> value;
    };
    // 2147483648 is one above INT_MAX and gives none rather than wrapping to a negative number.
    // Forms with a point or an exponent are refused even when their value is whole.
    const IntCase ints[] = {
        {"10", 10},
        {" -3 ", -3},
        {"+7", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"1e2", std::nullopt},
        {"ten", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VexaBase::ParseInt(c.text), c.value);
    }
}

TEST_F(VexaBaseTest, FloatTexts) {
    struct Case {
        float value;
        const char* text;
    };
    // One third is written with nine digits, while 0.1 stays short although the float is not
    // exactly 0.1. A float cannot hold 16777217 (2^24 + 1), so that literal is already 16777216
    // before the function sees it.
    const Case cases[] = {{1.0f / 3.0f, "0.333333343"},
                          {0.1f, "0.1"},
                          {1000.0f, "1000"},
                          {12.5f, "12.5"},
                          {0.0f, "0"},
                          {-0.5f, "-0.5"},
                          {16777217.0f, "16777216"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VexaBase::FloatToStirng(c.value), c.text);
    }
}

TEST_F(VexaBaseTest, SaveFileReplacesTheWholeFileAndLoadFileReadsIt) {
    EXPECT_EQ(VexaBase::LoadFile("vexa_config.dat"), std::nullopt);  // no folder, no file
    const std::string longer =
        R"({"isSuccess":true,"data":{"mulit_currency":[],"padding":"xxxxxxxxxxxxxxxx"}})";
    const std::string shorter = R"({"isSuccess":false})";
    // The folder does not exist yet, so the first save has to create it. The longer text goes
    // first so that a save that failed to cut the old file would show.
    VexaBase::SaveFile("vexa_config.dat", longer);
    VexaBase::SaveFile("vexa_config.dat", shorter);
    EXPECT_EQ(ReadCache(), shorter);  // exactly the text: no byte-order mark, no tail of the longer one
    EXPECT_EQ(VexaBase::LoadFile("vexa_config.dat"), shorter);
}

TEST_F(VexaBaseTest, FileErrorsAreLoggedAndGiveNone) {
    // This makes both the read and the save fail without relying on file permissions.
    std::filesystem::create_directories(CacheFile());  // a folder where the file should be
    EXPECT_EQ(VexaBase::LoadFile("vexa_config.dat"), std::nullopt);
    // The file name and the words after it run together in the message, so the expected text has
    // no space there.
    EXPECT_TRUE(Logged("vexa:read file with vexa_config.datcatch exception"));
    VexaBase::SaveFile("vexa_config.dat", "text");
    EXPECT_TRUE(Logged("vexa:save file to vexa_config.datcatch exception"));
}

TEST_F(VexaBaseTest, SettingsNeedAUsableAddressAndKey) {
    using VexaNS::VexaSettings;
    // The unknown member "other" is there to show that extra settings do not make the parse fail.
    auto ok =
        VexaSettings::Parse(R"({"serverBaseUrl":"http://127.0.0.1:8787","transportKey":"Abc123Abc123Abc1",
                                      "other":1})");
    ASSERT_TRUE(ok.ok()) << ok.status().ToString();
    EXPECT_EQ(ok->RuleUrl(), "http://127.0.0.1:8787/mulitConfigV2_1");
    EXPECT_EQ(ok->CashUrl(), "http://127.0.0.1:8787/submitV2_1");
    EXPECT_EQ(ok->TimeUrl(), "http://127.0.0.1:8787/timestamp");

    struct Case {
        const char* what;
        const char* text;
        // A piece of text the error must contain, so that whoever edits the settings learns which
        // entry is at fault.
        const char* names;
    };
    const Case cases[] = {
        {"not JSON", "{", "not JSON"},
        {"no address", R"({"transportKey":"Abc123Abc123Abc1"})", "serverBaseUrl"},
        {"trailing slash", R"({"serverBaseUrl":"http://h:1/","transportKey":"Abc123Abc123Abc1"})",
         "serverBaseUrl"},
        {"no scheme", R"({"serverBaseUrl":"127.0.0.1:8787","transportKey":"Abc123Abc123Abc1"})",
         "serverBaseUrl"},
        {"no key", R"({"serverBaseUrl":"http://h"})", "transportKey"},
        {"short key", R"({"serverBaseUrl":"http://h","transportKey":"Abc123Abc123Abc"})", "transportKey"},
        {"key with a symbol", R"({"serverBaseUrl":"http://h","transportKey":"Abc123Abc123Ab!1"})",
         "transportKey"},
        {"authority file not a text",
         R"({"serverBaseUrl":"https://h","transportKey":"Abc123Abc123Abc1","caFile":1})", "caFile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = VexaSettings::Parse(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.status().kind(), Core::StatusKind::InvalidArgument);
        const std::string& error = result.status().message();
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        // The keys in the table all start with these 14 characters, so one search shows that the
        // error repeats none of them.
        EXPECT_EQ(error.find("Abc123Abc123Ab"), std::string::npos) << error;
    }
}

// An authority file named in the settings is found beside them, whatever the working directory.
TEST_F(VexaBaseTest, AnAuthorityFileIsTakenFromTheSettingsFolder) {
    const std::filesystem::path folder = dir_ / "config";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* caFile;
        std::filesystem::path expected;
    };
    // A relative name is joined to the settings folder and an absolute one is kept. An empty name
    // must stay empty: joined like the others, it would name the folder itself.
    const Case cases[] = {
        {"dev-ca.pem", folder / "dev-ca.pem"},
        {"/etc/dev-ca.pem", "/etc/dev-ca.pem"},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caFile);
        const nlohmann::json text = {{"serverBaseUrl", "https://127.0.0.1:8787"},
                                     {"transportKey", "Abc123Abc123Abc1"},
                                     {"caFile", c.caFile}};
        ASSERT_TRUE(Io::Files::WriteAtomic(folder / "tilechain.json", text.dump()).ok());
        auto loaded = VexaNS::VexaSettings::Load((folder / "tilechain.json").string());
        ASSERT_TRUE(loaded.ok()) << loaded.status().ToString();
        EXPECT_EQ(loaded->caFile, c.expected);
    }
}

// The game's development settings must reach the development server with its key.
TEST_F(VexaBaseTest, DevelopmentSettingsMatchTheDevelopmentServer) {
    const std::string root = TILECHAIN_SOURCE_DIR;
    auto settings = VexaNS::VexaSettings::Load(root + "/config/tilechain.json");
    ASSERT_TRUE(settings.ok()) << settings.status().ToString();
    Core::Result<std::string> serverFile = Io::Files::Read(root + "/config/redeem-server.json");
    ASSERT_TRUE(serverFile.ok());
    auto server = nlohmann::json::parse(*serverFile);
    const auto& game = *settings;
    // A plain truth check, because EXPECT_EQ would print both keys when they differ.
    EXPECT_TRUE(game.transportKey == server.at("transportKey").get<std::string>());  // not printed
    EXPECT_EQ(game.serverBaseUrl, "http://" + server.at("host").get<std::string>() + ":" +
                                      std::to_string(server.at("port").get<int>()));
}

}  // namespace
}  // namespace VexaTest
