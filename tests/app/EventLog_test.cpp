/*
 * Checks the host's event log as exact text: calls with fixed stamps go through an EventLog into a
 * string stream, and the flushed JSON lines are compared whole or searched for things that must
 * not be there. The later tests take the parts on their own: the Redactor's rules for texts and
 * member names, PayloadJson turning typed game events into JSON once AddGamePayloads has
 * registered them, and RecordingNative putting call arguments into the array form the log holds.
 */
#include "app/EventLog.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/PayloadJson.h"
#include "app/RecordingNative.h"
#include "game/event/ECoins.h"
#include "game/event/EventModelUI.h"
#include "game/event/GameStart.h"
#include "services/ad/ADEvent.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/FXPanel.h"

namespace Host {
namespace {

constexpr const char* kKey = "Dev7Tc4Key9Rd2Sv";

// The member order matters: log is built last, from out and redactor, and is destroyed first. Its
// clock reads stamp through this, so a test moves time by assigning stamp, and a copied Fixture
// would still read the old one. The key is added after log exists, so log has to see this redactor
// and not an earlier copy.
struct Fixture {
    std::ostringstream out;
    Redactor redactor;
    LogStamp stamp{1500, 91};
    EventLog log{out, [this] { return stamp; }, redactor};
    Fixture() { redactor.AddSecret(kKey); }
    // Flushes first so that lines still held by the log are counted in. The result is everything
    // written since the start, not only what is new.
    std::string Text() {
        log.Flush();
        return out.str();
    }
};

TEST(EventLog, LinesOfEveryKind) {
    Fixture f;
    // The group "default" is left out of the line, while "vexa" below is written as "group".
    f.log.Bus("FXMoney", "default", Json{{"Currency", "PayPal"}, {"Money", 0.5}});
    f.log.Bus("Refresh", "vexa", nullptr);
    // The float volume must come out as 0.8, not as the longer 0.800000011920929 that plain
    // widening to double would print.
    f.log.Audio("Play", "click", "[Audio]", 0.8f, false);
    f.log.Screen("GameUI.prefab", true);
    f.log.Native("showReward", Json::array({"Ad_Daily"}));
    // The stamp is read at each call: the five lines above keep 1500 and 91, the two below get
    // 2000 and 121.
    f.stamp = {2000, 121};
    f.log.Http("POST", "http://127.0.0.1:8787/mulitConfigV2_1?x=1", 200);
    f.log.Log("Warning", "no ad loaded");
    EXPECT_EQ(
        f.Text(),
        "{\"ms\":1500,\"frame\":91,\"bus\":\"FXMoney\",\"data\":{\"Currency\":\"PayPal\",\"Money\":0.5}}\n"
        "{\"ms\":1500,\"frame\":91,\"bus\":\"Refresh\",\"group\":\"vexa\",\"data\":null}\n"
        "{\"ms\":1500,\"frame\":91,\"audio\":\"Play\",\"clip\":\"click\",\"object\":\"[Audio]\","
        "\"volume\":0.8,\"loop\":false}\n"
        "{\"ms\":1500,\"frame\":91,\"screen\":\"GameUI.prefab\",\"open\":true}\n"
        "{\"ms\":1500,\"frame\":91,\"native\":\"showReward\",\"args\":[\"Ad_Daily\"]}\n"
        "{\"ms\":2000,\"frame\":121,\"http\":\"POST\",\"path\":\"/mulitConfigV2_1\",\"status\":200}\n"
        "{\"ms\":2000,\"frame\":121,\"log\":\"Warning\",\"text\":\"no ad loaded\"}\n");
    // Two bus lines and one each of audio, screen, native, http and log; the flush in Text does
    // not reset the count.
    EXPECT_EQ(f.log.Lines(), 7);
}

TEST(EventLog, UrlPaths) {
    // Scheme, host, port, query and fragment all go. A bare path is accepted too, and where no
    // path is left the answer is "/".
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8787/timestamp", "/timestamp"},
        {"https://h.example/a/b?key=secret#frag", "/a/b"},
        {"http://127.0.0.1:8787", "/"},
        {"/submitV2_1?q", "/submitV2_1"},
        {"", "/"},
    };
    for (const auto& [url, path] : cases) {
        EXPECT_EQ(EventLog::UrlPath(url), path) << url;
    }
}

// Nothing personal or secret reaches a line, wherever it stands in it.
TEST(EventLog, KeepsSecretsAndPersonalDataOut) {
    Fixture f;
    f.log.Log("Error", std::string("vexa: decrypt failed with key ") + kKey);
    f.log.Log("Warning", "submit for jane.doe@example.com refused.");
    // "jane" looks like neither an address nor the key, so only the member name paypalAccount can
    // hide it, one object down. The note is an array, whose strings must be scrubbed one by one.
    f.log.Bus("Cash", "default",
              Json{{"cashInfo", {{"paypalAccount", "jane"}, {"email", "x"}, {"amount", 2}}},
                   {"note", {"mail me at a.b@c.org", kKey}}});
    f.log.Native("log",
                 Json::array({Json{{"eventName", "vexa_status"}, {"params", {{"VEXA_account", "j@k.io"}}}}}));
    const std::string text = f.Text();
    // The domains are searched for apart from the names before the @, so an address replaced only
    // in part fails as well.
    for (const char* leak : {kKey, "jane", "example.com", "c.org", "j@k.io"}) {
        EXPECT_EQ(text.find(leak), std::string::npos) << leak << " in\n" << text;
    }
    EXPECT_NE(text.find("key <secret>"), std::string::npos);
    EXPECT_NE(text.find("submit for <email> refused."), std::string::npos);
    EXPECT_NE(text.find("\"paypalAccount\":\"<hidden>\""), std::string::npos);
    EXPECT_NE(text.find("\"amount\":2"), std::string::npos);  // the rest of a record stays
}

TEST(Redactor, Texts) {
    Redactor r;
    r.AddSecret(kKey);
    r.AddSecret("abc");  // too short to be told from words: ignored
    // An address needs a dot in its domain, so user@localhost stays. The full stop that ends the
    // sentence is not taken into the address, and a key written twice in a row is replaced twice.
    const std::pair<const char*, const char*> cases[] = {
        {"plain text", "plain text"},
        {"an @ sign alone", "an @ sign alone"},
        {"user@localhost", "user@localhost"},
        {"a@b.cd and x.y+z@mail.example.org.", "<email> and <email>."},
        {"abc Dev7Tc4Key9Rd2SvDev7Tc4Key9Rd2Sv", "abc <secret><secret>"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(r.Scrub(in), out) << in;
    }
    // EMail shows that case does not matter. transportKey is hidden but RedPointKey below is not,
    // so ending in "Key" is not enough.
    for (const char* name : {"paypalAccount", "email", "EMail", "password", "transportKey", "idfa"}) {
        EXPECT_TRUE(Redactor::IsPersonalMember(name)) << name;
    }
    for (const char* name : {"Currency", "RedPointKey", "UIName", "amount"}) {
        EXPECT_FALSE(Redactor::IsPersonalMember(name)) << name;
    }
}

TEST(PayloadJson, GamePayloadsByMemberName) {
    PayloadJson p;
    AddGamePayloads(p);

    Game::Events::EventModelUI modal;
    modal.ModelUICount = 1;
    modal.UIName = "SettingUI";
    modal.IsOpen = true;
    // Comparing the dumped text fixes the member order as well, which here is not alphabetical.
    EXPECT_EQ(p.ToJson(modal).dump(), R"({"ModelUICount":1,"UIName":"SettingUI","IsOpen":true})");

    Game::Events::ECoins coins;
    coins.Add = true;
    // Whole floats keep their fraction, so 10 is written as 10.0. Members left unset are still
    // written, as false or null.
    coins.TargetPos = {0.1f, -2.5f, 10};
    EXPECT_EQ(p.ToJson(coins).dump(),
              R"({"Add":true,"ShowAnim":false,"ShowFragAnim":false,"UseTarget":false,)"
              R"("TargetPos":{"x":0.1,"y":-2.5,"z":10.0},"TargetObj":null})");

    EXPECT_EQ(p.ToJson(Norvik::SDK::FX::FXMoney("PayPal", 0.3f)).dump(),
              R"({"Currency":"PayPal","Money":0.3,"Extra":null})");
    EXPECT_EQ(p.ToJson(Norvik::SDK::FX::FXOpen(false, "no attribution")).dump(),
              R"({"Open":false,"FailMsg":"no attribution"})");

    auto decision = VexaNS::CanShowResult::Success("PayPal", true, VexaNS::PickCondition::direct,
                                                   VexaNS::CoinRuleType::Unknow, 0.25f);
    Norvik::SDK::FX::FXPanel panel({"FreePP", "unit-1", decision}, true, false);
    const Json panelJson = p.ToJson(panel);
    EXPECT_EQ(panelJson["Data"]["Name"], "FreePP");
    // 0.25 is exact in binary, so the float and the double compare equal without rounding.
    EXPECT_EQ(panelJson["Data"]["FXResult"]["value"], 0.25);
    EXPECT_EQ(panelJson["Data"]["FXResult"]["pickCondition"], "direct");
    EXPECT_EQ(panelJson["Direct"], true);

    Norvik::SDK::AD::ADEvent ad("unit-1", "unit-1", {}, Norvik::SDK::AD::ADStatus::GIVEN, std::nullopt);
    EXPECT_EQ(p.ToJson(ad)["Status"], "GIVEN");
    EXPECT_EQ(p.ToJson(ad)["CallbackInfo"], nullptr);
}

TEST(PayloadJson, EmptyAndUnknownPayloads) {
    PayloadJson p;
    AddGamePayloads(p);
    EXPECT_EQ(p.ToJson(std::any{}), nullptr);
    // The name of a local type also carries the scopes around it, so the test looks for "Unlisted"
    // inside it rather than for the whole name.
    struct Unlisted {};
    const Json unknown = p.ToJson(Unlisted{});
    ASSERT_TRUE(unknown.contains("$type"));
    EXPECT_NE(unknown["$type"].get<std::string>().find("Unlisted"), std::string::npos);
    // Only the type is told for an unregistered payload; the value 42 is dropped.
    EXPECT_EQ(p.ToJson(std::any(42)).dump(), R"({"$type":"int"})");
}

TEST(RecordingNative, ArgumentsAsLogged) {
    using Native::NativeArgs;
    // The argument of init is replaced as a whole, so the configuration text does not end up in
    // the log.
    EXPECT_EQ(RecordingNative::ArgsJson("init", NativeArgs{std::string("{\"rewarded\":{}}")}).dump(),
              R"(["<config>"])");
    // A string that parses as JSON is embedded as an object instead of an escaped string; the next
    // case, which does not parse, stays a string.
    EXPECT_EQ(RecordingNative::ArgsJson("log", NativeArgs{std::string(R"({"eventName":"e","params":null})")})
                  .dump(),
              R"([{"eventName":"e","params":null}])");
    EXPECT_EQ(RecordingNative::ArgsJson("log", NativeArgs{std::string("not json")}).dump(),
              R"(["not json"])");
    EXPECT_EQ(RecordingNative::ArgsJson("setActivity", NativeArgs{Native::Activity{}}).dump(),
              R"(["<activity>"])");
    EXPECT_EQ(RecordingNative::ArgsJson("showOrReShowBanner", NativeArgs{int32_t{1}}).dump(), "[1]");
}

}  // namespace
}  // namespace Host
