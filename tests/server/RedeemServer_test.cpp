// redeem-server over real HTTP on 127.0.0.1: the three endpoints, the refusals, bad input and the store.
#include "ServerHarness.h"
#include "PgCluster.h"

#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <functional>
#include <set>
#include <thread>

namespace ServerTest {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Runs once, over the kind of store that the harness picks by default. Tests whose outcome depends
// on how rows are kept belong in Store, which runs them over both kinds.
class RedeemServer : public ServerHarness {};

// What reaches the store, once over each kind of store.
class Store : public StoreHarness {
protected:
    // Another connection drops the table under the running server.
    void BreakStore() {
        // The settings come from the running server, so the table dropped is the one in this
        // test's own database.
        const Redeem::Settings& settings = local_->settings();
        if (settings.storeKind == Redeem::StoreKind::PostgreSql) {
            // A nontransaction commits each statement by itself, so the drop takes effect at once
            // and needs no commit call.
            pqxx::connection other(settings.storeUrl);
            pqxx::nontransaction tx(other);
            tx.exec("DROP TABLE submissions");
            return;
        }
        sqlite3* raw = nullptr;
        // An ASSERT in this helper only returns from the helper. It marks the test as failed, but
        // the caller goes on with its next line.
        ASSERT_EQ(sqlite3_open(settings.storePath.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE submissions", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
};
// Every TEST_P below runs once for each value, and StoreName turns the value into the suffix of
// the test's name. Where no PostgreSQL is installed, PrepareStore skips the second half and the
// first still runs.
INSTANTIATE_TEST_SUITE_P(Both, Store,
                         ::testing::Values(Redeem::StoreKind::Sqlite, Redeem::StoreKind::PostgreSql),
                         StoreName);

// The comparison is of text, not of parsed JSON: dump() writes no spaces and sorted keys, so a
// server that sent equal JSON in another form would fail here.
TEST_F(RedeemServer, ConfigurationAnswerDecryptsToTheConfiguredAnswer) {
    int status = 0;
    auto plain = Exchange("/mulitConfigV2_1", ConfigRequest(), &status);
    EXPECT_EQ(status, 200);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, SmallAnswer().dump());
}

// The refused channel and device are set in ServerHarness::SetUp. Each refused case breaks one of
// the two rules and keeps the other member acceptable, so either rule must refuse by itself.
TEST_F(RedeemServer, PassRuleRefusesListedChannelsAndDevices) {
    struct Case {
        const char* channel;
        const char* deviceId;
        bool passes;
    };
    const Case cases[] = {
        {"organic", "dev-1", true},
        {"blocked", "dev-1", false},
        {"organic", "banned-device", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + c.deviceId);
        auto plain = Exchange("/mulitConfigV2_1", ConfigRequest(c.channel, c.deviceId));
        ASSERT_TRUE(plain.has_value());
        // A refusal is encrypted like any other answer, since Exchange could not have returned its
        // text otherwise, and it carries no data member.
        EXPECT_EQ(*plain, c.passes ? SmallAnswer().dump() : std::string(R"({"isSuccess":false})"));
    }
}

// Null stands for a value the device does not have. A member of another type is still an error:
// the bad-input test below sends 5 as the channel and expects 400.
TEST_F(RedeemServer, NullDeviceMembersAreAccepted) {
    json request = json::parse(ConfigRequest());
    request["idfa"] = nullptr;
    request["channel"] = nullptr;
    auto plain = Exchange("/mulitConfigV2_1", request.dump());
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, SmallAnswer().dump());
}

// The body is read straight from the response, without Unseal. Comparing it whole works only
// because the server under test runs on a fixed clock.
TEST_F(RedeemServer, TimestampIsPlainJsonInMilliseconds) {
    auto res = client_->Get("/timestamp");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"timestamp":1700000000123})");
}

// A known path with the wrong method must give 404 as well, not 405, and a path has to match to
// its end: /submitV2_1/extra is unknown.
TEST_F(RedeemServer, UnknownPathsAndMethodsAre404) {
    struct Case {
        const char* method;
        const char* path;
    };
    const Case cases[] = {
        {"GET", "/"},           {"POST", "/mulitConfig"},      {"GET", "/mulitConfigV2_1"},
        {"POST", "/timestamp"}, {"POST", "/submitV2_1/extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        // The POST cases carry a well-formed sealed request, so a 404 can only come from the path
        // or the method and not from the body.
        auto res =
            std::string(c.method) == "GET" ? client_->Get(c.path) : PostRaw(c.path, Seal(ConfigRequest()));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
    }
}

// Each malformed member is made by one change to a request that is otherwise valid, so the
// expected log text names the check that stopped it.
TEST_F(RedeemServer, BadInputIs400WithOneLogLineAndTheServerKeepsAnswering) {
    json submission = SubmissionBody("PayPal", "g1", 10, 12);
    // The body is taken by value here and in the next helper, so every case starts from the
    // unchanged request.
    auto without = [](json body, const char* member) {
        body.erase(member);
        return body.dump();
    };
    auto with = [](json body, const char* member, json value) {
        body[member] = std::move(value);
        return body.dump();
    };
    // Members of cashInfo lie one level down, where the two helpers above do not reach. These two
    // copy the whole submission before they change it.
    auto withCash = [&](const char* member, json value) {
        json body = submission;
        body["cashInfo"][member] = std::move(value);
        return body.dump();
    };
    auto withoutCash = [&](const char* member) {
        json body = submission;
        body["cashInfo"].erase(member);
        return body.dump();
    };
    json configRequest = json::parse(ConfigRequest());
    struct Case {
        const char* name;
        const char* path;
        std::string body;  // sent as is
        const char* logged;
    };
    // The first body is one byte over the limit: 65,537 letters, which also leave an incomplete
    // Base64 group (4 * 16,384 = 65,536). That the log names the size shows that the size is
    // checked first. The second is valid JSON behind 70 KiB of spaces, so nothing but its size is
    // wrong. The empty body passes as Base64 and fails at decryption. The wrong-key cases give the
    // same result on every run, because ECB uses no random IV.
    const Case cases[] = {
        {"body over 64 KiB", "/submitV2_1", std::string(64 * 1024 + 1, 'A'), "larger than 64 KiB"},
        {"body over 64 KiB", "/mulitConfigV2_1", Seal(std::string(70 * 1024, ' ') + ConfigRequest()),
         "larger than 64 KiB"},
        {"not Base64", "/mulitConfigV2_1", "%%not base64%%", "not Base64"},
        {"Base64 with a line break", "/submitV2_1", Seal(submission.dump()) + "\n", "not Base64"},
        {"empty body", "/submitV2_1", "", "does not decrypt"},
        {"wrong key", "/mulitConfigV2_1", Seal(ConfigRequest(), "OtherKey87654321"), "does not decrypt"},
        {"wrong key", "/submitV2_1", Seal(submission.dump(), "OtherKey87654321"), "does not decrypt"},
        {"not JSON", "/submitV2_1", Seal("{\"gameId\":"), "not JSON"},
        {"JSON array", "/mulitConfigV2_1", Seal("[1,2]"), "not a JSON object"},
        {"JSON text", "/submitV2_1", Seal("\"hello\""), "not a JSON object"},
        {"missing appVersion", "/mulitConfigV2_1", Seal(without(configRequest, "appVersion")),
         "\"appVersion\""},
        {"channel not a text", "/mulitConfigV2_1", Seal(with(configRequest, "channel", 5)),
         "\"channel\" is not a text"},
        {"missing cashInfo", "/submitV2_1", Seal(without(submission, "cashInfo")), "\"cashInfo\" is missing"},
        {"cashInfo not an object", "/submitV2_1", Seal(with(submission, "cashInfo", "x")),
         "\"cashInfo\" is not an object"},
        {"missing achievement", "/submitV2_1", Seal(without(submission, "achievement")), "\"achievement\""},
        {"missing deviceId", "/submitV2_1", Seal(without(submission, "deviceId")), "\"deviceId\""},
        {"amount as text", "/submitV2_1", Seal(withCash("amount", "12")), "\"amount\""},
        {"item name null", "/submitV2_1", Seal(withCash("itemName", nullptr)), "\"itemName\""},
        {"missing item value", "/submitV2_1", Seal(withoutCash("itemValue")), "\"itemValue\" is missing"},
        {"achievement not an object", "/submitV2_1", Seal(with(submission, "achievement", json::array())),
         "\"achievement\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + c.path);
        // A new capture for each case keeps the count at the lines of this one request.
        Core::LogCapture log;
        auto res = PostRaw(c.path, c.body);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.logged));
        // Many of these bodies decrypt and are then refused for one member. The log line may name
        // that member, but must not quote the payee or the key.
        for (const char* secret : {kKey, kAccount, kEmail}) {
            EXPECT_THAT(log.Lines()[0].text, ::testing::Not(HasSubstr(secret)));
        }
        // This is asked after every case, so a request that brought the server down is reported
        // under its own name.
        auto alive = client_->Get("/timestamp");
        ASSERT_TRUE(alive);
        EXPECT_EQ(alive->status, 200);
    }
    // Malformed requests leave no row. That differs from well-formed submissions that break a rule
    // of acceptance, which are refused with status 200 or its like and kept as rows.
    EXPECT_TRUE(Stored().empty());
}

TEST_P(Store, AcceptedSubmissionIsStoredWithEveryField) {
    Core::LogCapture log;
    int status = 0;
    auto plain = Exchange("/submitV2_1", SubmissionBody("PayPal", "g1", 10, 12.5).dump(), &status);
    EXPECT_EQ(status, 200);
    ASSERT_TRUE(plain.has_value());
    json answer = json::parse(*plain);
    ASSERT_EQ(answer.at("isSuccess"), true);
    const std::string reviewId = answer.at("data").at("reviewId").get<std::string>();
    EXPECT_FALSE(reviewId.empty());
    // The answer carries seconds while the row keeps milliseconds. The division drops the rest:
    // 1700000000123 becomes 1700000000.
    EXPECT_EQ(answer.at("data").at("timestamp"), kNowMs / 1000);
    // The JSON library compares 1700000000 and 1700000000.0 as equal, so the line above would
    // accept a float. The type needs a check of its own.
    EXPECT_TRUE(answer.at("data").at("timestamp").is_number_integer());

    auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    const Redeem::Submission& row = rows[0];
    EXPECT_EQ(row.reviewId, reviewId);
    EXPECT_EQ(row.status, "accepted");
    EXPECT_EQ(row.reason, "");
    EXPECT_EQ(row.timeMs, kNowMs);
    EXPECT_EQ(row.gameId, "tilechain");
    EXPECT_EQ(row.packageName, "com.example.tilechain");
    EXPECT_EQ(row.system, "android");
    EXPECT_EQ(row.deviceId, "dev-1");
    // The body sends null for idfa, and the row holds an empty text.
    EXPECT_EQ(row.idfa, "");
    EXPECT_EQ(row.itemCurrency, "PayPal");
    EXPECT_EQ(row.itemName, "g1");
    // Money is stored in whole cents: the value 10 becomes 1000 and the balance 12.5 becomes 1250.
    EXPECT_EQ(row.itemValueCents, 1000);
    EXPECT_EQ(row.amountCents, 1250);
    EXPECT_EQ(row.account, kAccount);
    EXPECT_EQ(row.email, kEmail);
    // As the device ordered it.
    EXPECT_EQ(row.achievement,
              R"({"VEXA_open_times":"3","VEXA_cash_amount_PayPal":"12.5","VEXA_active_day":"2"})");

    // The capture was opened before the request, so this covers what was logged on the way to
    // acceptance too.
    for (const auto& line : log.Lines()) {
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr(kAccount)));
        EXPECT_THAT(line.text, ::testing::Not(HasSubstr(kEmail)));
    }
}

TEST_P(Store, EachAcceptedSubmissionGetsItsOwnReviewId) {
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        // The balances 3, 4 and 5 make three different bodies. With equal bodies the second and
        // third would count as repeats and get the first review id again.
        auto plain = Exchange("/submitV2_1", SubmissionBody("Amazon", "g1", 2.5, 3 + i).dump());
        ASSERT_TRUE(plain.has_value());
        ids.insert(json::parse(*plain).at("data").at("reviewId").get<std::string>());
    }
    EXPECT_EQ(ids.size(), 3u);
}

// Money leaves on an accepted answer: every rule of acceptance, with the answer's msg and the row kept.
TEST_P(Store, SubmissionsThatDoNotQualifyAreRefusedAndStored) {
    using Body = std::function<void(json&)>;
    // The lambda copies its arguments, because it runs long after this call has returned, when the
    // loop reaches its case.
    auto cash = [](const char* member, json value) -> Body {
        return [=](json& b) { b["cashInfo"][member] = value; };
    };
    // Counters are sent as text. The condition on g1 is active_day with the threshold 2, and it
    // includes the threshold: "1" is refused, while the "2" of the unchanged body and "7" both
    // qualify.
    auto counter = [](const char* name, json value) -> Body {
        return [=](json& b) { b["achievement"][name] = value; };
    };
    struct Case {
        const char* name;
        const char* currency;
        const char* item;
        double itemValue;
        double amount;
        Body change;         // applied to the body; may be empty
        const char* msg;     // empty: accepted
        int64_t valueCents;  // the stored row's item value
    };
    // For an item with a fixed price the row keeps the configured price, whatever the body named:
    // g1 sent with 11 is stored as 1000. For AllAmount it keeps the value that was sent, so 30
    // gives 3000. Neither a balance nor a value may be rounded into qualifying: 9.999999 is not
    // 10.00, and 10.001 is not the price 10.
    const Case cases[] = {
        {"unknown item", "PayPal", "g9", 1, 100, {}, "unknown item", 0},
        {"item of the other currency", "Amazon", "AllAmount", 1, 100, {}, "unknown item", 0},
        {"unknown currency", "Diamond", "g1", 1, 100, {}, "unknown item", 0},
        {"balance below the value", "PayPal", "g1", 10, 9.99, {}, "balance below the item's value", 1000},
        // 1: a fixed price is named exactly, never lower, never higher.
        {"value below the configured price",
         "PayPal",
         "g1",
         1,
         250,
         {},
         "item value is not the item's price",
         1000},
        {"value above the configured price",
         "PayPal",
         "g1",
         11,
         250,
         {},
         "item value is not the item's price",
         1000},
        {"whole balance above the balance",
         "PayPal",
         "AllAmount",
         30,
         20,
         {},
         "item value is not the balance",
         3000},
        {"whole balance below its minimum",
         "PayPal",
         "AllAmount",
         4,
         4,
         {},
         "item value below the item's price",
         400},
        {"whole balance", "PayPal", "AllAmount", 37.25, 37.25, {}, "", 3725},
        // 2: decimals to the cent, no floats.
        {"balance a hair below the price",
         "PayPal",
         "g1",
         10,
         9.999999,
         {},
         "balance below the item's value",
         1000},
        {"cents beyond the price",
         "PayPal",
         "g1",
         10.001,
         250,
         {},
         "item value is not the item's price",
         1000},
        {"negative balance", "Amazon", "g1", 2.5, -3, {}, "amount out of range", 0},
        {"absurd balance", "PayPal", "g1", 10, 1e39, {}, "amount out of range", 0},
        {"absurd value", "PayPal", "AllAmount", 1e300, 1e300, {}, "amount out of range", 0},
        // 3: a payee who can receive it.
        {"null account", "PayPal", "g1", 10, 12, cash("paypalAccount", nullptr), "no payout account", 1000},
        {"empty e-mail", "PayPal", "g1", 10, 12, cash("email", ""), "no payout account", 1000},
        {"malformed account", "PayPal", "g1", 10, 12, cash("paypalAccount", "jane at example"),
         "payout account is not an e-mail address", 1000},
        {"overlong e-mail", "PayPal", "g1", 10, 12, cash("email", std::string(250, 'a') + "@example.com"),
         "payout account is not an e-mail address", 1000},
        // 4: the item's conditions against the device's counters.
        {"condition not reached", "PayPal", "g1", 10, 12, counter("VEXA_active_day", "1"),
         "condition active_day 2 not reached", 1000},
        {"condition counter missing", "PayPal", "g1", 10, 12,
         [](json& b) { b["achievement"].erase("VEXA_active_day"); }, "condition active_day 2 not reached",
         1000},
        {"condition counter not a number", "PayPal", "g1", 10, 12, counter("VEXA_active_day", "many"),
         "condition active_day 2 not reached", 1000},
        {"condition beyond its threshold", "PayPal", "g1", 10, 12, counter("VEXA_active_day", "7"), "", 1000},
    };
    // All cases go to the same server and store, so the rows pile up. The cases that are accepted
    // must differ in their bodies, or the later one would be answered as a repeat.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json body = SubmissionBody(c.currency, c.item, c.itemValue, c.amount);
        if (c.change) {
            c.change(body);
        }
        auto plain = Exchange("/submitV2_1", body.dump());
        ASSERT_TRUE(plain.has_value());
        auto rows = Stored();
        ASSERT_FALSE(rows.empty());
        // Rows are listed oldest first, so the last one belongs to the request just sent.
        const Redeem::Submission& row = rows.back();
        EXPECT_EQ(row.itemName, c.item);
        if (std::string(c.msg).empty()) {
            EXPECT_EQ(json::parse(*plain).at("isSuccess"), true);
            EXPECT_EQ(row.status, "accepted");
            EXPECT_FALSE(row.reviewId.empty());
        } else {
            // The whole object is compared, so a refusal that also carried a data member or a
            // review id would fail.
            EXPECT_EQ(json::parse(*plain), (json{{"isSuccess", false}, {"msg", c.msg}}));
            EXPECT_EQ(row.status, "refused");
            EXPECT_EQ(row.reason, c.msg);
            EXPECT_EQ(row.reviewId, "");
        }
        // Zero marks the cases in which the stored value is left unchecked: unknown items and
        // amounts out of range.
        if (c.valueCents != 0) {
            EXPECT_EQ(row.itemValueCents, c.valueCents);
        }
    }
}

// 5: a resent body (the connection was cut after the row was stored) gets the first answer again.
TEST_P(Store, RepeatedBodyWithinTheWindowGetsTheFirstAnswer) {
    // The server's threads read the clock while the test moves it, hence the atomic. The shared
    // pointer keeps it alive for as long as the server holds the lambda.
    auto now = std::make_shared<std::atomic<int64_t>>(kNowMs);
    StartServer([now] { return now->load(); }, Redeem::RandomReviewIds());
    const std::string body = SubmissionBody("PayPal", "g1", 10, 12).dump();
    auto first = Exchange("/submitV2_1", body);
    ASSERT_TRUE(first.has_value());
    *now += 9 * 60 * 1000;
    // Nine minutes have passed, 540,000 ms, which is still inside the window.
    auto again = Exchange("/submitV2_1", body);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *first);  // the same review id and time

    // From another device the same body is a submission of its own.
    json other = json::parse(body);
    other["deviceId"] = "dev-2";
    auto fromOther = Exchange("/submitV2_1", other.dump());
    ASSERT_TRUE(fromOther.has_value());
    EXPECT_NE(json::parse(*fromOther)["data"]["reviewId"], json::parse(*first)["data"]["reviewId"]);

    // After the window it counts again.
    *now += 2 * 60 * 1000;
    // It is now eleven minutes after the first submission but only two after the repeat. A new id
    // here shows that the window runs from the accepted submission and that a repeat does not
    // extend it.
    auto later = Exchange("/submitV2_1", body);
    ASSERT_TRUE(later.has_value());
    EXPECT_NE(json::parse(*later)["data"]["reviewId"], json::parse(*first)["data"]["reviewId"]);

    // Four requests leave four rows. The repeat has a row of its own, which carries the first
    // review id and names the row it repeats.
    auto rows = Stored();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].status, "accepted");
    EXPECT_EQ(rows[1].status, "repeat");
    EXPECT_EQ(rows[1].reviewId, rows[0].reviewId);
    EXPECT_EQ(rows[1].reason, "repeat of submission " + std::to_string(rows[0].id));
    EXPECT_EQ(rows[2].status, "accepted");
    EXPECT_EQ(rows[3].status, "accepted");
}

// Guards the boundary of the balance rule: a balance equal to the value is enough, for fixed
// prices and for the whole balance alike.
TEST_P(Store, BalanceEqualToTheValueQualifies) {
    struct Case {
        const char* currency;
        const char* item;
        double itemValue;
        double amount;
    };
    const Case cases[] = {
        {"PayPal", "g1", 10, 10},
        {"Amazon", "g1", 2.5, 2.5},
        {"PayPal", "AllAmount", 37.25, 37.25},  // the whole balance, above the configured minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.item);
        auto plain =
            Exchange("/submitV2_1", SubmissionBody(c.currency, c.item, c.itemValue, c.amount).dump());
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(json::parse(*plain).at("isSuccess"), true);
    }
}

TEST_P(Store, TakenReviewIdIsReplacedByAFreshOne) {
    StopServer();
    std::vector<std::string> ids = {"R1", "R1", "R2"};
    auto next = std::make_shared<size_t>(0);
    // The first submission takes R1. The second is offered R1 again, finds it taken and asks once
    // more, which gives R2. The counter is shared because copies of the lambda must go on from the
    // same place, and the modulo keeps the index in range however often an id is asked for.
    StartServer([] { return kNowMs; }, [ids, next] { return ids[(*next)++ % ids.size()]; });
    double amount = 10;
    for (const char* expected : {"R1", "R2"}) {
        // The balance goes from 10 to 11, so the second body is not a repeat, which would get R1
        // back without needing a new id.
        auto plain = Exchange("/submitV2_1", SubmissionBody("PayPal", "g1", 10, amount++).dump());
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(json::parse(*plain).at("data").at("reviewId"), expected);
    }
    // The attempt with the taken id must leave no row behind.
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_P(Store, AcceptedSubmissionThatCannotBeStoredIs500) {
    BreakStore();

    Core::LogCapture log;
    // The balance equals the value, so this submission qualifies and only the missing table can
    // stop it. The client must then get an error and not an acceptance that no row backs.
    auto res = PostRaw("/submitV2_1", Seal(SubmissionBody("PayPal", "g1", 10, 10).dump()));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "could not keep an accepted submission"));
}

// Many devices submitting at once share commits; each still gets its own answer and row.
TEST_P(Store, ConcurrentSubmissionsAreEachStoredOnce) {
    constexpr int kThreads = 8;
    constexpr int kEach = 5;
    std::vector<std::thread> threads;
    std::atomic<int> accepted{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own client and so its own connection, which lets the submissions
            // overlap at the server.
            httplib::Client client("127.0.0.1", port_);
            for (int i = 0; i < kEach; ++i) {
                // The balances run from 10 (t = 0, i = 0) to 49 (t = 7, i = 4) without a
                // duplicate. No body is a repeat of another, and none falls below the price of 10.
                auto body = SubmissionBody("PayPal", "g1", 10, 10 + t * kEach + i);
                auto res = client.Post("/submitV2_1", Seal(body.dump()), "text/plain");
                // An answer that does not decrypt becomes an empty object, which has no isSuccess
                // and so is not counted.
                if (res && res->status == 200 &&
                    nlohmann::json::parse(Unseal(res->body).value_or("{}")).value("isSuccess", false)) {
                    ++accepted;
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(accepted, kThreads * kEach);
    std::set<std::string> ids;
    for (const auto& row : Stored()) {
        ids.insert(row.reviewId);
    }
    // Forty different ids among the rows mean that no submission was lost and no two share an id.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kThreads * kEach));
}

// A stop that arrives before Run must be remembered. If it were lost, Run would wait for a stop
// that never comes and the test would hang.
TEST_F(RedeemServer, StopBeforeRunReturnsAtOnce) {
    Redeem::RedeemService service(local_->settings(), local_->Store());
    // The service is declared first and so destroyed last, after the server that was built on it.
    Redeem::RedeemServer idle(service);
    // Port 0 lets the system pick a free port, so this server does not collide with the one the
    // harness already runs. A failed bind becomes -1 and ends the test here.
    ASSERT_GT(idle.Bind("127.0.0.1", 0).value_or(-1), 0);
    idle.Stop();
    idle.Run();  // must not block
}

}  // namespace
}  // namespace ServerTest
