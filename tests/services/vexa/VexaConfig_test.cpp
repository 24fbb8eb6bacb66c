/*
 * Feeds JSON answers to VexaConfig::Parse and checks the object that comes back, or the null
 * pointer and logged error when the text is refused. Small builders join raw JSON fragments into a
 * whole answer, so a case can swap one fragment while the rest stays valid. One test reads a full
 * answer member by member, and a table then covers missing, null and wrongly typed members. The
 * last test takes its answer from the development server's JSON file, so a change to that file
 * that the reader cannot take shows up here.
 */
#include "services/vexa/VexaConfig.h"

#include <gtest/gtest.h>

#include <functional>

#include "VexaFixture.h"
#include "platform/io/Files.h"

namespace VexaTest {
namespace {

using VexaNS::PickCondition;
using VexaNS::VexaConfig;

// The fixture supplies the captured log that the tests search through Logged and empty through
// log_.
class VexaConfigTest : public VexaFixture {};

// One currency whose members a case can replace: {C} is the currency object's extra text.
std::string Answer(const std::string& currencyBody) {
    // The opening literal stops inside the currency object, and the tail closes that object, the
    // array, data and the answer in turn. The key mulit_currency must stay spelled this way,
    // because the reader looks it up under this name.
    return R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[{)" + currencyBody + "}]}}";
}

// Numbers travel as texts here: "1.5" has to come out as a float and "2" as an integer. A bare
// JSON number in value is refused, as a row of the table below shows.
const std::string kItems =
    R"("item_configs":[{"item_name":"g1","value":"1.5","item_conditions":[{"name":"active_day","param":"2","op":"moreThan"}]}])";
// There is no coin_num in this rule, which lets the full reading test see what a missing text
// becomes.
const std::string kRules =
    R"("pop_rules":[{"name":"event_with_rate","pick_condition":"double","param":"60","event":"LevelPP","coin_rule_name":"rand_coin"}])";
// The tiers are objects with one param text each. The reader keeps those texts whole and in order,
// without splitting them at the commas.
const std::string kCash =
    R"("cash_rule":{"name":"cost_total","params":[{"param":"0,1,5"},{"param":"10,5,10"}]})";

// Builds the inside of one currency object; the head carries its name and is_float. The defaults
// are valid, so a case names just the fragments up to the one it changes.
std::string Currency(const std::string& head, const std::string& items = kItems,
                     const std::string& rules = kRules, const std::string& cash = kCash) {
    // The commas are fixed, so an empty fragment would leave two in a row and break the JSON for
    // the wrong reason. A case that drops a member joins the pieces by hand instead, as the
    // missing cash rule does.
    return head + "," + items + "," + rules + "," + cash;
}

const std::string kPayPal = R"("currency":"PayPal","is_float":"1")";

TEST_F(VexaConfigTest, ReadsEveryMemberOfAnAnswer) {
    // The answer text is a temporary that is gone after this statement, so everything read below
    // must be held by the configuration itself.
    std::shared_ptr<VexaConfig> config = VexaConfig::Parse(Answer(Currency(kPayPal)));
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->isSuccess);
    EXPECT_EQ(config->returnType, "pass");
    // This has to stop the test on a mismatch, since the next line takes the first element without
    // a check.
    ASSERT_EQ(config->GetAllCurrency(), std::vector<std::string>{"PayPal"});
    const VexaNS::CurrencyConfig& c = config->currencyMap[0];
    EXPECT_TRUE(c.isFloat);
    ASSERT_EQ(c.items.size(), 1u);
    // The item JSON has no currency member; the reader copies the name down from the enclosing
    // currency.
    EXPECT_EQ(c.items[0].currency, "PayPal");
    EXPECT_EQ(c.items[0].name, "g1");
    // 1.5 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(c.items[0].value, 1.5f);
    ASSERT_EQ(c.items[0].conditions.size(), 1u);
    EXPECT_EQ(c.items[0].conditions[0].name, "active_day");
    EXPECT_EQ(c.items[0].conditions[0].value, 2);
    EXPECT_EQ(c.items[0].conditions[0].op, "moreThan");
    // A missing text id stays absent, unlike the missing coin_num below, which becomes an empty
    // text.
    EXPECT_EQ(c.items[0].conditions[0].textId, std::nullopt);
    ASSERT_EQ(c.popRules.size(), 1u);
    EXPECT_EQ(c.popRules[0].name, "event_with_rate");
    // The JSON text "double" maps to doubleRule, an enumerator with a different name.
    EXPECT_EQ(c.popRules[0].pickCondition, PickCondition::doubleRule);
    EXPECT_EQ(c.popRules[0].param, "60");
    EXPECT_EQ(c.popRules[0].eventName, "LevelPP");
    EXPECT_EQ(c.popRules[0].coinRuleName, "rand_coin");
    EXPECT_EQ(c.popRules[0].coinNum, "");
    EXPECT_EQ(c.cashRule.name, "cost_total");
    // The outer parentheses keep the macro from taking the comma inside the braces as an argument
    // separator.
    EXPECT_EQ(c.cashRule.rules, (std::vector<std::string>{"0,1,5", "10,5,10"}));
    // The item list is the configuration's own.
    EXPECT_EQ(config->GetAllItems("PayPal"), &config->currencyMap[0].items);
    // An unknown currency gives a null pointer rather than an empty list, so callers have to test
    // it before use.
    EXPECT_EQ(config->GetAllItems("Amazon"), nullptr);
    EXPECT_TRUE(Logged("vexa:vexa:get api correct and parse finish VexaNS.VexaConfig"));
}

using Check = std::function<void(const VexaConfig&)>;

// One row of the table. A row that parses must supply a check, because calling an empty
// std::function throws; refused rows leave it empty.
struct Case {
    const char* what;
    // Owned text, because the builders return temporaries. No value stands for an answer that
    // never came, which is different from an empty text.
    std::optional<std::string> text;
    bool parses;
    Check check;
};

TEST_F(VexaConfigTest, StrictReading) {
    const Case cases[] = {
        {"no currencies", R"({"isSuccess":true,"data":{"mulit_currency":[]}})", true,
         [](const VexaConfig& c) {
             // A missing returnType reads as "pass", while an explicit null reads as no value.
             EXPECT_EQ(c.returnType, "pass");
             EXPECT_TRUE(c.currencyMap.empty());
         }},
        {"refused: nothing else is read", R"({"isSuccess":false,"data":"anything"})", true,
         [](const VexaConfig& c) {
             // The data member is a plain text here and would be refused if it were read, so
             // parsing proves that a false isSuccess ends the reading first.
             EXPECT_FALSE(c.isSuccess);
             EXPECT_EQ(c.returnType, std::nullopt);
         }},
        {"returnType null", R"({"isSuccess":true,"data":{"returnType":null,"mulit_currency":[]}})", true,
         [](const VexaConfig& c) { EXPECT_EQ(c.returnType, std::nullopt); }},
        {"returnType a number",
         R"({"isSuccess":true,"data":{"returnType":1,"mulit_currency":[]}})",
         false,
         {}},
        {"is_float true as text", Answer(Currency(R"("currency":"PayPal","is_float":"true")")), true,
         [](const VexaConfig& c) { EXPECT_FALSE(c.currencyMap[0].isFloat); }},
        {"is_float null", Answer(Currency(R"("currency":"PayPal","is_float":null)")), true,
         [](const VexaConfig& c) { EXPECT_FALSE(c.currencyMap[0].isFloat); }},
        {"pop rule without event",
         Answer(Currency(kPayPal, kItems,
                         R"("pop_rules":[{"name":"event_with_rate","pick_condition":"other","param":"1"}])")),
         true,
         [](const VexaConfig& c) {
             EXPECT_EQ(c.currencyMap[0].popRules[0].eventName, "");
             EXPECT_EQ(c.currencyMap[0].popRules[0].coinRuleName, "");
             // The unknown text "other" falls back to ad, whereas a null pick_condition refuses
             // the whole answer.
             EXPECT_EQ(c.currencyMap[0].popRules[0].pickCondition, PickCondition::ad);
         }},
        {"nulls where texts may be none",
         Answer(Currency(
             kPayPal,
             R"("item_configs":[{"item_name":null,"value":"2","item_conditions":[{"name":null,"param":"1","op":null}]}])",
             R"("pop_rules":[{"name":null,"pick_condition":"nopop","param":null,"event":null,"coin_num":null}])",
             R"("cash_rule":{"name":null,"params":[{"param":null}]})")),
         true,
         [](const VexaConfig& c) {
             EXPECT_EQ(c.currencyMap[0].items[0].name, "");
             EXPECT_EQ(c.currencyMap[0].popRules[0].pickCondition, PickCondition::nopop);
             // A tier whose param is null keeps its place as an empty text instead of being
             // skipped.
             EXPECT_EQ(c.currencyMap[0].cashRule.rules, std::vector<std::string>{""});
         }},
        {"a later currency of one name replaces the earlier in its place",
         R"({"isSuccess":true,"data":{"mulit_currency":[{)" + Currency(kPayPal) + "},{" +
             Currency(R"("currency":"Amazon","is_float":"0")") + "},{" +
             Currency(R"("currency":"PayPal","is_float":"0")", R"("item_configs":[])") + "}]}}",
         true,
         [](const VexaConfig& c) {
             // PayPal, Amazon, PayPal gives two entries: the third object lands at index 0 and
             // Amazon stays at index 1.
             EXPECT_EQ(c.GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon"}));
             // The first PayPal had is_float "1" and one item. Seeing false and no items shows
             // that the entry is replaced whole, not merged.
             EXPECT_FALSE(c.currencyMap[0].isFloat);
             EXPECT_TRUE(c.currencyMap[0].items.empty());
         }},
        {"none", std::nullopt, false, {}},
        {"not JSON", "{\"isSuccess\":true", false, {}},
        {"not an object", "[]", false, {}},
        {"isSuccess missing", R"({"data":{"mulit_currency":[]}})", false, {}},
        {"isSuccess as text", R"({"isSuccess":"true","data":{"mulit_currency":[]}})", false, {}},
        {"data missing", R"({"isSuccess":true})", false, {}},
        {"data null", R"({"isSuccess":true,"data":null})", false, {}},
        {"mulit_currency null", R"({"isSuccess":true,"data":{"mulit_currency":null}})", false, {}},
        {"currency not an object", R"({"isSuccess":true,"data":{"mulit_currency":[1]}})", false, {}},
        {"currency null", Answer(Currency(R"("currency":null,"is_float":"1")")), false, {}},
        {"item without conditions",
         Answer(Currency(kPayPal, R"("item_configs":[{"item_name":"g1","value":"1"}])")),
         false,
         {}},
        {"item value a number",
         Answer(Currency(kPayPal, R"("item_configs":[{"item_name":"g1","value":1,"item_conditions":[]}])")),
         false,
         {}},
        {"item value with a comma",
         Answer(
             Currency(kPayPal, R"("item_configs":[{"item_name":"g1","value":"1,5","item_conditions":[]}])")),
         false,
         {}},
        {"condition param with a fraction",
         Answer(Currency(
             kPayPal,
             R"("item_configs":[{"item_name":"g1","value":"1","item_conditions":[{"name":"a","param":"2.5","op":"x"}]}])")),
         false,
         {}},
        {"pick_condition null",
         Answer(Currency(kPayPal, kItems, R"("pop_rules":[{"name":"x","pick_condition":null,"param":"1"}])")),
         false,
         {}},
        {"pop rule param missing",
         Answer(Currency(kPayPal, kItems, R"("pop_rules":[{"name":"x","pick_condition":"ad"}])")),
         false,
         {}},
        {"cash rule missing", Answer(kPayPal + "," + kItems + "," + kRules), false, {}},
        {"tier not an object",
         Answer(Currency(kPayPal, kItems, kRules, R"("cash_rule":{"name":"cost_total","params":["0,1,5"]})")),
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the error logged by an earlier refused row would satisfy the log check of
        // a later one.
        log_.Clear();
        std::shared_ptr<VexaConfig> config =
            VexaConfig::Parse(c.text ? std::optional<std::string_view>(*c.text) : std::nullopt);
        // A mismatch ends the whole test here, which also keeps the empty check of a refused row
        // from being called.
        ASSERT_EQ(config != nullptr, c.parses);
        if (config) {
            c.check(*config);
        } else {
            EXPECT_TRUE(Logged("vexa:vexa:parse json error "));
        }
    }
}

// The server's development answer, read as a device reads it.
TEST_F(VexaConfigTest, TheDevelopmentAnswerParses) {
    // The path starts at the source folder, so the result does not depend on the directory the
    // test runs from.
    Core::Result<std::string> file =
        Io::Files::Read(std::string(TILECHAIN_SOURCE_DIR) + "/config/redeem-server.json");
    ASSERT_TRUE(file.ok());
    // The file wraps the answer in a larger object. Dumping the configAnswer member again gives
    // the bare text Parse expects, and at throws if the member is gone.
    std::string answer = nlohmann::json::parse(*file).at("configAnswer").dump();
    std::shared_ptr<VexaConfig> config = VexaConfig::Parse(answer);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon"}));
    const VexaNS::CurrencyConfig* amazon = config->FindCurrency("Amazon");
    ASSERT_TRUE(amazon);
    EXPECT_EQ(amazon->cashRule.name, "rand_cost_total");
    // An empty list would let the loop below pass for Amazon without looking at a single item.
    ASSERT_FALSE(amazon->items.empty());
    for (const auto& c : config->currencyMap) {
        for (const auto& item : c.items) {
            // An item priced at zero could be bought with an empty balance, so the development
            // prices must be above it.
            EXPECT_GT(item.value, 0.0f) << c.currency << " " << item.name;
        }
    }
}

}  // namespace
}  // namespace VexaTest
