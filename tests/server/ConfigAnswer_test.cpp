// The schema check of the configuration answer and the items it lists.
#include "server/ConfigAnswer.h"
#include "server/PriceOf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The baseline that RefusesWhatTheGameCannotRead edits, one member per case: it has to pass
// FromJson untouched, and the array elements its pointers name must exist here. Numbers are JSON
// texts, and the second cash rule row carries a fourth field that is accepted.
json OneCurrency() {
    return json::parse(R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"PayPal","is_float":"1",
      "item_configs":[{"item_name":"g1","value":"1.5","item_conditions":[{"name":"cp_level","param":"3","op":"more"}]}],
      "pop_rules":[{"name":"event_with_interval","pick_condition":"double","param":"2","event":"LevelPP",
                    "coin_rule_name":"fixed_coin","coin_num":"0.5"}],
      "cash_rule":{"name":"cost_total","params":[{"param":"0,1,5"},{"param":"10,0.5,1,ignored"}]}}]}})");
}

TEST(ConfigAnswer, ReadsItemValuesOfEachCurrency) {
    auto answer = Redeem::ConfigAnswer::FromJson(OneCurrency());
    ASSERT_TRUE(answer.ok()) << answer.status().message();
    const auto& catalog = (*answer);
    // "1.5" is held as 150 cents and ItemValue divides by 100.0, giving exactly 1.5, which float
    // and double both represent, so plain equality holds.
    EXPECT_EQ(ItemValue(catalog, "PayPal", "g1"), 1.5f);
    // The two misses leave ItemValue by different branches: a known currency without the item,
    // then an unknown currency.
    EXPECT_EQ(ItemValue(catalog, "PayPal", "g2"), std::nullopt);
    EXPECT_EQ(ItemValue(catalog, "Amazon", "g1"), std::nullopt);
}

// Without success the data member may be absent; with isSuccess true the same absence is an error,
// as the "/data" case below shows.
TEST(ConfigAnswer, RefusedAnswerListsNoItems) {
    auto answer = Redeem::ConfigAnswer::FromJson(json{{"isSuccess", false}});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(ItemValue((*answer), "PayPal", "g1"), std::nullopt);
}

// What the game's strict parser, or its pop manager when the SDK opens, would refuse.
TEST(ConfigAnswer, RefusesWhatTheGameCannotRead) {
    const std::string currency = "/data/mulit_currency/0";
    const std::string item = currency + "/item_configs/0";
    const std::string rule = currency + "/pop_rules/0";
    struct Case {
        std::string pointer;  // member to replace, or to remove when value is discarded
        json value;
        const char* error;
    };
    // A discarded value marks removal because null is itself a replacement value in the currency
    // case.
    const json remove = json(json::value_t::discarded);
    const Case cases[] = {
        {"/isSuccess", "true", "isSuccess"},
        {"/data", remove, "configAnswer.data: missing"},
        {"/data/mulit_currency", json::object(), "mulit_currency: must be an array"},
        {currency + "/currency", nullptr, "currency: must be a JSON text"},
        {currency + "/is_float", 1, "is_float"},
        {item + "/value", 1.5, "item_configs[0].value"},
        {item + "/value", "1,5", "item_configs[0].value"},
        {item + "/value", "1e3", "item_configs[0].value"},
        {item + "/item_conditions", remove, "item_conditions: missing"},
        {item + "/item_conditions/0/param", "3.5", "item_conditions[0].param"},
        {item + "/item_conditions/0/param", "99999999999", "item_conditions[0].param"},
        {rule + "/name", "event_with_chance", "pop_rules[0].name"},
        {rule + "/pick_condition", "dbl", "pick_condition"},
        {rule + "/param", "", "pop_rules[0].param"},
        {rule + "/event", remove, "pop_rules[0].event"},
        {rule + "/coin_num", remove, "coin_num"},
        {rule + "/coin_num", "half", "coin_num"},
        {currency + "/cash_rule/name", "total", "cash_rule.name"},
        {currency + "/cash_rule/params/0/param", "0,1", "params[0].param"},
        {currency + "/cash_rule/params/0/param", "0,,5", "params[0].param"},
        {currency + "/cash_rule/params/0", "0,1,5", "params[0]: must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer + " = " + c.value.dump());
        // A fresh copy for each case, so the reported error can only come from this one edit.
        json answer = OneCurrency();
        json::json_pointer pointer(c.pointer);
        if (c.value.is_discarded()) {
            // Erasing by key works on objects only, so a removal case must name an object member,
            // not an array element. For "/data" the parent is the whole document.
            answer[pointer.parent_pointer()].erase(pointer.back());
        } else {
            answer[pointer] = c.value;
        }
        auto checked = Redeem::ConfigAnswer::FromJson(answer);
        ASSERT_TRUE(!checked.ok());
        // The text must name the offending member: a refusal for another reason fails the case.
        EXPECT_THAT(checked.status().message(), HasSubstr(c.error));
    }
}

}  // namespace
