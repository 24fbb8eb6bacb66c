// The redeem submission: its plain text, the server's answers and what they do to the balance.

#include <gtest/gtest.h>

#include "World.h"
#include "tests/server/SelfSigned.h"

namespace SdkTest {
namespace {

using VexaNS::CoinRuleType;
using VexaNS::VexaApi;
using VexaNS::VexaItem;

// What the callbacks of one submission heard.
struct Heard {
    // Both callbacks write to this one list in order of arrival, so comparing the whole list also
    // shows that no second or opposite callback ran.
    std::vector<std::string> calls;
    // The returned callback holds a pointer to this object, so a Heard must outlive the submission
    // it was handed to.
    VexaApi::ReviewSuccessDelegate Success() {
        return [this](std::string id, int32_t ts) {
            calls.push_back("success " + id + " " + std::to_string(ts));
        };
    }
    VexaApi::ReviewFailDelegate Fail() {
        return [this](int64_t code, std::string msg) {
            calls.push_back("fail " + std::to_string(code) + " " + msg);
        };
    }
};

// Makes a PayPal item by hand, so a test can choose the name and value without depending on the
// configuration's items.
VexaItem Item(const std::string& name, float value) {
    return VexaItem{"PayPal", name, value, {}};
}

TEST(Submission, PlainTextListsDeviceCashInfoAndAchievementsInOrder) {
    ScriptedServer server;
    // The world needs the server's address and is declared after it, so it is also destroyed first
    // and does not outlive the server it talks to.
    World world(server.BaseUrl());
    world.CreateSdk();
    world.Open();
    VexaApi::AddCashWithType(CoinRuleType::Rand, "PayPal", 12.5f);
    VexaApi::SetLevel(7);
    Heard heard;
    // A refusal is enough here: it ends the exchange and lets the loop below stop, while the test
    // is about the text that was sent.
    server.OnSubmit([](const std::string&) { return Seal(R"({"isSuccess":false,"msg":"later"})"); });
    VexaApi::SendReviewByItem(kEmail, kAccount, Item("g1", 10.0f), heard.Success(), heard.Fail());
    ASSERT_TRUE(world.RunUntil([&] { return !heard.calls.empty(); }));

    ASSERT_EQ(server.Submits().size(), 1u);
    const std::string plain = server.Submits()[0];
    const std::string head =
        std::string(R"({"gameId":"tilechain","packageName":"com.example.tilechain",)") +
        R"("system":"android","deviceId":"dev-1","idfa":"idfa-1","cashInfo":{"amount":12.5,)" +
        R"("paypalAccount":"jane.doe@example.com","email":"jane.mail@example.org",)" +
        R"("itemName":"g1","itemValue":10,"itemCurrency":"PayPal"},"achievement":{)";
    // Only the start is compared as raw text, which fixes the member order and number format, such
    // as 12.5 and 10. The achievements that follow depend on the store and are checked separately.
    EXPECT_EQ(plain.substr(0, head.size()), head);
    // The achievement members are the store's keys in registry order, with their texts.
    auto body = nlohmann::ordered_json::parse(plain);
    // A vector of pairs keeps the order, so the comparison with GetAll covers the sequence as well
    // as the contents. Reading each value as a string also requires that numbers were sent as
    // text.
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& [key, value] : body["achievement"].items()) {
        sent.emplace_back(key, value.get<std::string>());
    }
    EXPECT_EQ(sent, VexaNS::VexaStore::GetAll());
    EXPECT_EQ(body["achievement"]["VEXA_cp_level"], "7");
    EXPECT_EQ(body["achievement"]["VEXA_cash_amount_PayPal"], "12.5");
}

TEST(Submission, RealServerAcceptsThenRefuses) {
    TempFolder serverFolder;
    RealServer server(serverFolder.Path());
    World world(server.BaseUrl());
    world.CreateSdk();
    world.Open();
    ASSERT_EQ(VexaApi::GetVexaStatus(), VexaNS::VexaStatus::VEXA_OPEN);
    // The balance of 12 covers the item's value of 10 once. The accepted submission leaves 2,
    // which is what makes the second one fail.
    VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 12.0f);
    VexaNS::VexaStore::SetInt("active_day", 2);  // the first item's condition

    Heard accepted;
    VexaApi::SendReviewByItem(kEmail, kAccount, *VexaApi::GetVexaItemByIndex("PayPal", 0), accepted.Success(),
                              accepted.Fail());
    ASSERT_TRUE(world.RunUntil([&] { return !accepted.calls.empty(); }));
    EXPECT_EQ(accepted.calls, std::vector<std::string>{"success r1 " + std::to_string(kNowMs / 1000)});
    EXPECT_EQ(world.device.SavedFloat("VEXA_cash_amount_PayPal"), 2.0f) << "the item's value, saved";
    // Each accepted id is stored behind a comma, so the list starts with one even when it holds a
    // single id.
    EXPECT_EQ(world.device.SavedString("VEXA_review_ids"), ",r1");

    Heard refused;
    VexaApi::SendReviewByItem(kEmail, kAccount, *VexaApi::GetVexaItemByIndex("PayPal", 0), refused.Success(),
                              refused.Fail());
    ASSERT_TRUE(world.RunUntil([&] { return !refused.calls.empty(); }));
    // A refusal by the server arrives as code -1, with the server's msg appended directly to the
    // fixed text.
    EXPECT_EQ(refused.calls, std::vector<std::string>{
                                 "fail -1 review is not pass right now.balance below the item's value"});
    // The refusal leaves both the balance and the list of review ids as the first submission left
    // them.
    EXPECT_EQ(VexaApi::GetCash("PayPal"), 2.0f);
    EXPECT_EQ(world.device.SavedString("VEXA_review_ids"), ",r1");

    auto stored = server.Submissions();
    // The server stores the refused submission as well as the accepted one.
    ASSERT_EQ(stored.size(), 2u);
    // Amounts are kept in cents on the server: 12.0 becomes 1200 and the item's 10 becomes 1000.
    EXPECT_EQ(stored[0].amountCents, 1200);
    EXPECT_EQ(stored[0].itemValueCents, 1000);
    EXPECT_EQ(stored[0].account, kAccount);
}

// The whole exchange over HTTPS, trusting the server's own certificate through the development setting.
TEST(Submission, RealServerOverHttpsWithAnAuthorityOfItsOwn) {
    TempFolder serverFolder;
    const Redeem::TlsFiles tls = ServerTest::MakeSelfSigned(serverFolder.Path(), "dev-server");
    ASSERT_FALSE(tls.certificate.empty());
    RealServer server(serverFolder.Path(), Answer(), tls);
    // Confirms that the server really offers HTTPS; over plain HTTP the rest of the test could
    // pass without using the certificate.
    ASSERT_TRUE(server.BaseUrl().starts_with("https://127.0.0.1:"));
    // The second argument hands the SDK the certificate to trust. The next test leaves it out and
    // expects the opposite status.
    World world(server.BaseUrl(), tls.certificate);
    world.CreateSdk();
    world.Open();
    ASSERT_EQ(VexaApi::GetVexaStatus(), VexaNS::VexaStatus::VEXA_OPEN);
    VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 12.0f);
    VexaNS::VexaStore::SetInt("active_day", 2);

    Heard heard;
    VexaApi::SendReviewByItem(kEmail, kAccount, *VexaApi::GetVexaItemByIndex("PayPal", 0), heard.Success(),
                              heard.Fail());
    ASSERT_TRUE(world.RunUntil([&] { return !heard.calls.empty(); }));
    EXPECT_EQ(heard.calls, std::vector<std::string>{"success r1 " + std::to_string(kNowMs / 1000)});
    ASSERT_EQ(server.Submissions().size(), 1u);
    EXPECT_EQ(server.Submissions()[0].account, kAccount);
}

// Without the server's authority the SDK does not open: no configuration comes from an unchecked peer.
TEST(Submission, HttpsWithoutTheServersAuthorityKeepsTheSdkClosed) {
    TempFolder serverFolder;
    const Redeem::TlsFiles tls = ServerTest::MakeSelfSigned(serverFolder.Path(), "dev-server");
    ASSERT_FALSE(tls.certificate.empty());
    RealServer server(serverFolder.Path(), Answer(), tls);
    // The server is set up as in the test above and the world gets no certificate, so the missing
    // trust is what keeps the status closed.
    World world(server.BaseUrl());
    world.CreateSdk();
    world.Open();
    EXPECT_EQ(VexaApi::GetVexaStatus(), VexaNS::VexaStatus::VEXA_CLOSE);
}

// Answers that cannot be read still end the submission: the fail callback with code 0, and nothing
// is subtracted or kept.
TEST(Submission, AnUnreadableAnswerCallsFailAndSubtractsNothing) {
    // Each reply fails at a different depth: the sealing, the key, the JSON, then single members.
    // Both an acceptance and a refusal with a missing member count as unreadable, so the refusal
    // without msg gives code 0 and not -1.
    const std::pair<const char*, std::string> cases[] = {
        {"not sealed", "plain text"},
        {"sealed with another key",
         Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt("OtherKey12345678", "{}"))},
        {"not JSON", Seal("accepted!")},
        {"no isSuccess", Seal(R"({"data":{"reviewId":"x","timestamp":1}})")},
        {"no data", Seal(R"({"isSuccess":true})")},
        {"timestamp with a point", Seal(R"({"isSuccess":true,"data":{"reviewId":"x","timestamp":1.5}})")},
        {"refusal without msg", Seal(R"({"isSuccess":false})")},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        ScriptedServer server;
        World world(server.BaseUrl());
        world.CreateSdk();
        world.Open();
        VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 12.0f);
        // The handler gets its own copy of the reply through the init-capture, so it does not
        // depend on the loop's binding.
        server.OnSubmit([reply = reply](const std::string&) { return reply; });
        Heard heard;
        VexaApi::SendReviewByItem(kEmail, kAccount, Item("g1", 10.0f), heard.Success(), heard.Fail());
        ASSERT_TRUE(world.RunUntil([&] { return !heard.calls.empty(); }));
        // Two more frames after the first callback give a second one the chance to appear and fail
        // the comparison below.
        world.loop().RunFrames(2);
        EXPECT_EQ(heard.calls, std::vector<std::string>{"fail 0 review answer cannot be read"});
        EXPECT_EQ(VexaApi::GetCash("PayPal"), 12.0f);
        EXPECT_EQ(world.device.prefs.GetString("VEXA_review_ids", "<none>"), "<none>");
    }
}

TEST(Submission, AnAcceptedAnswerAfter2038StillSubtracts) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    world.Open();
    VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 12.0f);
    server.OnSubmit([](const std::string&) {
        // 4102444800 is the start of 2100, beyond the range of int32_t.
        return Seal(R"({"isSuccess":true,"data":{"reviewId":"late","timestamp":4102444800}})");
    });
    Heard heard;
    VexaApi::SendReviewByItem(kEmail, kAccount, Item("g1", 10.0f), heard.Success(), heard.Fail());
    ASSERT_TRUE(world.RunUntil([&] { return !heard.calls.empty(); }));
    // The success callback takes an int32_t, so the time is clamped to its maximum, 2147483647;
    // wrapping would have given -192522496. The clamping does not turn the acceptance into a
    // failure, and the 10 is still subtracted.
    EXPECT_EQ(heard.calls, std::vector<std::string>{"success late 2147483647"});
    EXPECT_EQ(VexaApi::GetCash("PayPal"), 2.0f);
}

// Two submissions in flight: each answer acts on its own item and callbacks.
TEST(Submission, TwoInFlightKeepTheirOwnItemsAndCallbacks) {
    ScriptedServer server;
    World world(server.BaseUrl());
    world.CreateSdk();
    world.Open();
    // 20 covers both items, so the balance alone shows which of them was subtracted: 10 for g1, 16
    // for g2, 6 for both.
    VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 20.0f);
    // The answer depends on the item name inside the request, not on arrival order, so the test
    // holds whichever submission reaches the server first.
    server.OnSubmit([](const std::string& plain) {
        return plain.find(R"("itemName":"g1")") != std::string::npos
                   ? Seal(R"({"isSuccess":true,"data":{"reviewId":"id-g1","timestamp":5}})")
                   : Seal(R"({"isSuccess":false,"msg":"no"})");
    });
    Heard first;
    Heard second;
    VexaApi::SendReviewByItem(kEmail, kAccount, Item("g1", 10.0f), first.Success(), first.Fail());
    VexaApi::SendReviewByItem(kEmail, kAccount, Item("g2", 4.0f), second.Success(), second.Fail());
    // Waits for both, since the answers may come in either order and in different frames.
    ASSERT_TRUE(world.RunUntil([&] { return !first.calls.empty() && !second.calls.empty(); }));
    EXPECT_EQ(first.calls, std::vector<std::string>{"success id-g1 5"});
    EXPECT_EQ(second.calls, std::vector<std::string>{"fail -1 review is not pass right now.no"});
    EXPECT_EQ(VexaApi::GetCash("PayPal"), 10.0f) << "only g1's value";
}

TEST(Submission, NotOpenSendsNothingAndCallsNothing) {
    // The configuration answer is itself a refusal, so the SDK stays closed after Open.
    ScriptedServer server(R"({"isSuccess":false})");
    World world(server.BaseUrl());
    world.CreateSdk();
    world.Open();
    Heard heard;
    VexaApi::SendReviewByItem(kEmail, kAccount, Item("g1", 10.0f), heard.Success(), heard.Fail());
    VexaApi::SendReviewWithAllAmount(kEmail, kAccount, "PayPal", heard.Success(), heard.Fail());
    // There is no callback to wait for, so a few frames are run to let a wrongly sent request or a
    // late callback show itself. Both calls share one Heard, so one empty list covers the pair.
    world.loop().RunFrames(5);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_TRUE(server.Submits().empty());
}

TEST(Submission, TheLogNeverCarriesTheAccountTheEmailOrTheKey) {
    ScriptedServer server;
    World world(server.BaseUrl());
    // Set before the SDK is created, so that its start-up lines are part of the log searched
    // below.
    AmbrelNS::AmbrelBase::debug = true;  // every routine line too
    world.CreateSdk();
    world.Open();
    VexaApi::AddCashWithType(CoinRuleType::Fixed, "PayPal", 12.0f);
    server.OnSubmit([](const std::string&) { return Seal(R"({"isSuccess":false,"msg":"later"})"); });
    Heard heard;
    VexaApi::SendReviewWithAllAmount(kEmail, kAccount, "PayPal", heard.Success(), heard.Fail());
    ASSERT_TRUE(world.RunUntil([&] { return !heard.calls.empty(); }));

    // These two checks prove that the submission was logged at all and masked. Without them the
    // searches for missing text would also pass on an empty log.
    EXPECT_TRUE(world.Logged(server.BaseUrl() + "/submitV2_1 : {\"gameId\":\"tilechain\""));
    // Sending the whole amount uses the item name "AllAmount" and the full balance, 12, as the
    // item's value.
    EXPECT_TRUE(
        world.Logged(R"("paypalAccount":"***","email":"***","itemName":"AllAmount","itemValue":12,)"));
    // Both the account and the email begin with "jane", so this one search covers the two,
    // including partly masked forms that keep the start.
    EXPECT_FALSE(world.Logged("jane"));
    EXPECT_FALSE(world.Logged(kKey));
    ASSERT_EQ(server.Submits().size(), 1u);
    // The masking must apply to the logged copy alone; a masked account in the request could not
    // be paid out.
    EXPECT_NE(server.Submits()[0].find(kAccount), std::string::npos) << "the server gets the real account";
}

}  // namespace
}  // namespace SdkTest
