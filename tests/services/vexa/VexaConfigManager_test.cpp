/*
 * Runs the configuration load against a scripted server on the loop's clock. A usable answer is
 * cached as received and ends the load; after a failed request the cache file stands in, and only
 * without a usable cache do further requests follow, ten seconds apart and three in all. StartLoad
 * builds a new host, starts the manager and lets go of it, and RunLoad steps the loop until the
 * finish callback has come. What the callback and the request observer record stays in the fixture
 * between runs of one test unless the test resets it, and so does the cache file.
 */
#include "services/vexa/VexaConfigManager.h"

#include <gtest/gtest.h>

#include "VexaFixture.h"

namespace VexaTest {
namespace {

using VexaNS::InitInfo;
using VexaNS::VexaConfig;
using VexaNS::VexaConfigManager;

// Gives recognisable values, so that the request can be compared as text and the log searched for
// the device's identifiers.
InitInfo Device() {
    InitInfo info;
    info.gameId = "tilechain";
    info.system = "android";
    info.idfa = "idfa-5e1f";
    info.appVersion = "1.0.0";
    info.deviceId = "device-77aa";
    info.channel = "organic";
    info.packageName = "com.example.tilechain";
    return info;
}

// A good answer written loosely, so "exactly as received" is visible.
const std::string kAnswer =
    "{ \"isSuccess\": true,\n  \"data\": {\"mulit_currency\": [{\"currency\":\"PayPal\",\"is_float\":\"1\","
    "\"item_configs\":[],\"pop_rules\":[],\"cash_rule\":{\"name\":\"cost_total\",\"params\":[{\"param\":\"0,"
    "1,5\"}]}}]} }";

class VexaConfigManagerTest : public VexaFixture {
protected:
    // Starts a load like the SDK object does and records its finish and the game time of every request.
    void StartLoad(const std::string& baseUrl, InitInfo info = Device()) {
        MakeHost(baseUrl);
        // The observer is told of the host's requests by address, so the ending is checked to
        // record only those for the configuration. The time is the loop's, in seconds, not that of
        // the wall clock.
        observer_ = host_->Http().AddObserver([this](std::string_view, std::string_view url, int) {
            if (url.ends_with("/mulitConfigV2_1")) {
                requestTimes_.push_back(loop_.Time());
            }
        });
        manager_ = std::make_shared<VexaConfigManager>(
            *host_,
            [this](std::shared_ptr<VexaConfig> config) {
                // Counted rather than flagged, so that a second finish would be noticed.
                ++finishes_;
                config_ = std::move(config);
            },
            std::move(info));
        manager_->Init();
        manager_.reset();  // the load keeps itself alive
    }

    // Runs until the load finished, then a while longer to show nothing else follows.
    void RunLoad(int limitMs = 40000) {
        loop_.RunUntil([this] { return finishes_ > 0; }, limitMs);
        // Longer than the ten-second wait, so a retry left running by mistake would still send its
        // request and be seen.
        loop_.Advance(15000);
    }

    Core::Subscription observer_;
    std::shared_ptr<VexaConfigManager> manager_;
    std::vector<double> requestTimes_;
    int finishes_ = 0;
    // Null before a finish and also after a load that failed; finishes_ tells the two apart.
    std::shared_ptr<VexaConfig> config_;
};

TEST_F(VexaConfigManagerTest, RequestIsThePlainTextOfTheServersOrder) {
    HttpDouble server;
    server.SetDefault(Reply::Sealed(kAnswer));
    InitInfo info = Device();
    info.idfa.reset();                      // none travels as null
    info.channel = "ch\"\\\xc3\xa9\n\x7f";  // escapes: quote, backslash, non-ASCII, control, DEL
    StartLoad(server.BaseUrl(), info);
    RunLoad();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(
        server.Requests()[0],
        R"({"gameId":"tilechain","system":"android","packageName":"com.example.tilechain",)"
        R"("deviceId":"device-77aa","idfa":null,"channel":"ch\"\\\u00e9\n\u007f","appVersion":"1.0.0"})");
}

TEST_F(VexaConfigManagerTest, AnAnswerIsCachedExactlyAndStandsInAfterAFailure) {
    HttpDouble server;
    // The old cache also holds a refusal, so a load that took it instead of the answer would fail
    // the isSuccess check.
    WriteCache(std::string(400, ' ') + R"({"isSuccess":false})");  // longer than the answer
    server.SetDefault(Reply::Sealed(kAnswer));
    StartLoad(server.BaseUrl());
    RunLoad();
    ASSERT_EQ(finishes_, 1);
    ASSERT_TRUE(config_);
    EXPECT_TRUE(config_->isSuccess);
    EXPECT_EQ(ReadCache(), kAnswer);
    EXPECT_TRUE(Logged("vexa:save config to file vexa_config.dat"));

    // The next run: the server fails; the cache finishes the load after one request.
    server.SetDefault(Reply::Status(500));
    finishes_ = 0;
    config_.reset();
    requestTimes_.clear();
    StartLoad(server.BaseUrl());
    RunLoad();
    EXPECT_EQ(finishes_, 1);
    ASSERT_TRUE(config_);
    EXPECT_EQ(config_->GetAllCurrency(), std::vector<std::string>{"PayPal"});
    // The times were cleared for this run, while the server double has counted both: one request
    // each, two in all.
    EXPECT_EQ(requestTimes_.size(), 1u);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(Logged("vexa:load http config error500 HTTP/1.1 500"));
    EXPECT_TRUE(Logged("vexa:load from file success"));
    EXPECT_EQ(ReadCache(), kAnswer);
}

// A refusal is a valid answer and not a failure: it is delivered as a config, replaces the good
// one in the cache, and closes the next run when the server cannot be reached.
TEST_F(VexaConfigManagerTest, ARefusalIsCachedAndClosesTheNextRunToo) {
    HttpDouble server;
    WriteCache(kAnswer);
    server.SetDefault(Reply::Sealed(R"({"isSuccess":false})"));
    StartLoad(server.BaseUrl());
    RunLoad();
    ASSERT_TRUE(config_);
    EXPECT_FALSE(config_->isSuccess);
    EXPECT_EQ(ReadCache(), R"({"isSuccess":false})");

    server.SetDefault(Reply::Hang());
    // Shortened so that the hanging request fails soon and the cache is consulted.
    VexaNS::Testing::SetTransportTimeouts(200, 200);
    finishes_ = 0;
    config_.reset();
    StartLoad(server.BaseUrl());
    RunLoad();
    EXPECT_EQ(finishes_, 1);
    ASSERT_TRUE(config_);
    EXPECT_FALSE(config_->isSuccess);
}

struct FailureCase {
    const char* what;
    Reply reply;
    // The file content before the load starts; none means that there is no file.
    std::optional<std::string> cache;
};

TEST_F(VexaConfigManagerTest, WithoutAUsableCacheThreeRequestsTenSecondsApartThenNone) {
    VexaNS::Testing::SetTransportTimeouts(200, 200);
    // Well-formed JSON whose only item lacks its conditions. It serves both as an answer and as a
    // cache, since both have to pass the same schema.
    const std::string brokenSchema =
        R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"PayPal","is_float":"1",)"
        R"("item_configs":[{"item_name":"g1","value":"1"}],"pop_rules":[],"cash_rule":{"name":"x","params":[]}}]}})";
    const FailureCase cases[] = {
        {"server error", Reply::Status(500), std::nullopt},
        {"not found", Reply::Status(404), std::nullopt},
        {"hang", Reply::Hang(), std::nullopt},
        {"answer not Base64", Reply::Raw("<html>busy</html>"), std::nullopt},
        {"answer sealed with another key", Reply::Raw(Seal(kAnswer, "OtherKey01234567")), std::nullopt},
        {"answer not JSON", Reply::Sealed("isSuccess=true"), std::nullopt},
        {"item without conditions", Reply::Sealed(brokenSchema), std::nullopt},
        {"isSuccess as text", Reply::Sealed(R"({"isSuccess":"false"})"), std::nullopt},
        {"cache unreadable", Reply::Status(500), std::string("{\"isSuccess\":")},
        {"cache breaks the schema", Reply::Status(500), brokenSchema},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own cache state, because the file is compared with c.cache at
        // the end.
        std::filesystem::remove_all(CacheFile());
        if (c.cache) {
            WriteCache(*c.cache);
        }
        log_.Clear();
        finishes_ = 0;
        config_.reset();
        requestTimes_.clear();
        HttpDouble server;
        server.SetDefault(c.reply);
        StartLoad(server.BaseUrl());
        RunLoad();

        EXPECT_EQ(finishes_, 1);
        EXPECT_EQ(config_, nullptr);
        // An assertion, since the next two lines index the list. Three requests leave two gaps to
        // measure.
        ASSERT_EQ(requestTimes_.size(), 3u);
        EXPECT_NEAR(requestTimes_[1] - requestTimes_[0], 10.0, 0.05);
        EXPECT_NEAR(requestTimes_[2] - requestTimes_[1], 10.0, 0.05);
        // The number is the tries left, so three failed requests log 2, 1 and 0, and after 0 no
        // request follows.
        for (const char* line : {"vexa:wait 10 seconds and try again. try times 2",
                                 "vexa:wait 10 seconds and try again. try times 1",
                                 "vexa:wait 10 seconds and try again. try times 0",
                                 "vexa:load config fail with try all times"}) {
            EXPECT_TRUE(Logged(line)) << line;
        }
        EXPECT_EQ(ReadCache(), c.cache);  // a failed answer never replaces the cache
        // A cache that is there but does not parse is reported whatever the debug switch.
        EXPECT_EQ(log_.Contains(Core::LogLevel::Warning,
                                "vexa: the configuration cache \"vexa_config.dat\" could not be read"),
                  c.cache.has_value());
        // The host was made for this iteration's server, so it goes before that server does.
        host_.reset();
    }
}

TEST_F(VexaConfigManagerTest, ASecondRequestThatParsesEndsTheRetries) {
    HttpDouble server;
    // The scripted reply answers the first request and the default those after it, which makes
    // exactly one failure.
    server.Script({Reply::Status(502)});
    server.SetDefault(Reply::Sealed(kAnswer));
    StartLoad(server.BaseUrl());
    RunLoad();
    EXPECT_EQ(finishes_, 1);
    ASSERT_TRUE(config_);
    ASSERT_EQ(requestTimes_.size(), 2u);
    EXPECT_NEAR(requestTimes_[1] - requestTimes_[0], 10.0, 0.05);
    EXPECT_EQ(ReadCache(), kAnswer);
}

TEST_F(VexaConfigManagerTest, NoFinishOnceTheHostIsGone) {
    VexaNS::Testing::SetTransportTimeouts(200, 200);
    {
        HttpDouble server;
        server.SetDefault(Reply::Status(500));
        StartLoad(server.BaseUrl());
        loop_.RunFrames(2);  // the first request failed; the 10 s wait runs
        EXPECT_EQ(requestTimes_.size(), 1u);
        host_.reset();
        // Long enough for both remaining requests to have been sent, had the wait survived the
        // host.
        loop_.Advance(30000);
        EXPECT_EQ(finishes_, 0);
        EXPECT_EQ(requestTimes_.size(), 1u);
    }
    {
        HttpDouble server;
        server.SetDefault(Reply::Hang());
        StartLoad(server.BaseUrl());
        // The load keeps itself alive, so releasing the manager does not end it; the end of the
        // host must.
        host_.reset();  // aborts the request in flight
        loop_.Advance(30000);
        EXPECT_EQ(finishes_, 0);
    }
}

TEST_F(VexaConfigManagerTest, TheLogCarriesNeitherTheKeyNorTheDevice) {
    HttpDouble server;
    // Three replies lead the load through a server error, an unreadable answer and a success, so
    // the messages of all three paths are searched.
    server.Script({Reply::Status(500), Reply::Raw("@@")});
    server.SetDefault(Reply::Sealed(kAnswer));
    StartLoad(server.BaseUrl());
    RunLoad();
    ASSERT_TRUE(config_);
    // Makes sure that the request was logged at all; with an empty log the searches below would
    // pass without proving anything.
    ASSERT_TRUE(
        Logged("vexa:read to send " + server.BaseUrl() + "/mulitConfigV2_1 {\"gameId\":\"tilechain\""));
    for (const Core::LogLine& line : log_.Lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("device-77aa"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("idfa-5e1f"), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace VexaTest
