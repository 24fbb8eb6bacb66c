/*
 * Turns the server's answer into a VexaConfig, or into nothing at all. Parse checks that the text
 * is a JSON object, then Read descends through the currencies to their items, conditions, pop
 * rules and cash rule, each reader carrying a path that names its place in the document. The first
 * fault throws a SchemaError out of all the readers, and Parse turns it into a log line and
 * nullptr. The lookups at the end scan currencyMap in order.
 */
#include "services/vexa/VexaConfig.h"

#include <stdexcept>

#include "platform/io/Json.h"
#include "protocol/Exchange.h"
#include "services/vexa/VexaBase.h"

namespace VexaNS {
namespace {

using Io::Json::Value;
using namespace Protocol::ConfigMember;

// A reading fault; ends the parse (caught in Parse, never leaves it).
class SchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use a pointer right after their null check. The message joins
// both parts: "data.returnType" and "is not a text" give "data.returnType is not a text".
[[noreturn]] void Fail(const std::string& where, const char* what) {
    throw SchemaError(where + " " + what);
}

std::string Where(const std::string& path, const char* name) {
    return path + "." + name;
}

// Returns nullptr only when the member is absent; a JSON null comes back as a valid pointer to a
// null value, so callers must test for both. The pointer leads into the document and lasts only as
// long as it does.
const Value* Find(const Value& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A text member. A JSON null reads as the empty text where allowNull; an absent optional member too.
std::string Text(const Value& object, const char* name, const std::string& path, bool required,
                 bool allowNull) {
    // The two flags are independent: required decides about an absent member, allowNull about a
    // null one. With false and true, as for a pop rule's event, both cases give the empty text.
    const Value* v = Find(object, name);
    if (v == nullptr) {
        if (required) {
            Fail(Where(path, name), "is missing");
        }
        return {};
    }
    if (v->is_null()) {
        if (!allowNull) {
            Fail(Where(path, name), "is null");
        }
        return {};
    }
    // Numbers and booleans are not converted: "5" in quotes passes, a bare 5 ends the parse.
    if (!v->is_string()) {
        Fail(Where(path, name), "is not a text");
    }
    return v->get<std::string>();
}

const Value& Object(const Value& object, const char* name, const std::string& path) {
    const Value* v = Find(object, name);
    if (v == nullptr) {
        Fail(Where(path, name), "is missing");
    }
    if (!v->is_object()) {
        Fail(Where(path, name), "is not an object");
    }
    return *v;
}

// An array whose every element is an object.
const Value& ArrayOfObjects(const Value& object, const char* name, const std::string& path) {
    const Value* v = Find(object, name);
    if (v == nullptr) {
        Fail(Where(path, name), "is missing");
    }
    if (!v->is_array()) {
        Fail(Where(path, name), "is not an array");
    }
    // Checking the elements up front lets the readers look up members without testing each one
    // again. An empty array passes.
    for (const Value& element : *v) {
        if (!element.is_object()) {
            Fail(Where(path, name), "holds an element that is not an object");
        }
    }
    return *v;
}

// The comparison is exact, so "Direct" or a misspelt name becomes ad instead of failing the parse.
PickCondition ReadPickCondition(const std::string& text) {
    if (text == "direct") {
        return PickCondition::direct;
    }
    if (text == "double") {
        return PickCondition::doubleRule;
    }
    if (text == "nopop") {
        return PickCondition::nopop;
    }
    return PickCondition::ad;  // "ad" and any other text
}

VexaItemCondition ReadCondition(const Value& o, const std::string& path) {
    VexaItemCondition c;
    c.name = Text(o, kName, path, true, true);
    // The threshold travels as text: "7" gives 7, while a bare 7 is refused by Text and a text
    // that ParseInt cannot read is refused below.
    std::optional<int32_t> value = VexaBase::ParseInt(Text(o, kParam, path, true, false));
    if (!value) {
        Fail(Where(path, kParam), "is not a whole number");
    }
    c.value = *value;
    c.op = Text(o, kOp, path, true, true);
    return c;
}

// The currency comes from the enclosing entry, not from the item's own members, so an item always
// matches the currency that holds it.
VexaItem ReadItem(const Value& o, const std::string& currency, const std::string& path) {
    VexaItem item;
    item.currency = currency;
    item.name = Text(o, kItemName, path, true, true);
    // Read invariantly: "1.5" is 1.5 on every device.
    std::optional<float> value = VexaBase::ParseFloat(Text(o, kValue, path, true, false));
    if (!value) {
        Fail(Where(path, kValue), "is not a decimal number");
    }
    item.value = *value;
    const Value& conditions = ArrayOfObjects(o, kItemConditions, path);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        // Paths grow with each level, so a fault in the second condition of the first item of the
        // first currency starts with data.mulit_currency[0].item_configs[0].item_conditions[1].
        item.conditions.push_back(
            ReadCondition(conditions[i], path + ".item_conditions[" + std::to_string(i) + "]"));
    }
    return item;
}

PopRule ReadPopRule(const Value& o, const std::string& path) {
    PopRule rule;
    rule.name = Text(o, kName, path, true, true);
    rule.pickCondition = ReadPickCondition(Text(o, kPickCondition, path, true, false));
    rule.param = Text(o, kParam, path, true, true);
    // The event and the two coin members may be absent. CurrencyPopManager uses the event as its
    // key, so rules without one share the empty key.
    rule.eventName = Text(o, kEvent, path, false, true);
    rule.coinRuleName = Text(o, kCoinRuleName, path, false, true);
    rule.coinNum = Text(o, kCoinNum, path, false, true);
    return rule;
}

// Each element wraps one text, and the texts keep the order of the answer. An empty params array
// is accepted and leaves rules empty.
CashRule ReadCashRule(const Value& o, const std::string& path) {
    CashRule rule;
    rule.name = Text(o, kName, path, true, true);
    const Value& params = ArrayOfObjects(o, kParams, path);
    for (std::size_t i = 0; i < params.size(); ++i) {
        rule.rules.push_back(
            Text(params[i], kParam, path + ".params[" + std::to_string(i) + "]", true, true));
    }
    return rule;
}

CurrencyConfig ReadCurrency(const Value& o, const std::string& path) {
    CurrencyConfig c;
    // Read before the items, which copy it. Null is refused because this name is the key of every
    // later lookup.
    c.currency = Text(o, kCurrency, path, true, false);
    // Only the text "1" means true; "0", "true" and null all give false, while a bare 1 fails the
    // parse.
    c.isFloat = Text(o, kIsFloat, path, true, true) == "1";
    const Value& items = ArrayOfObjects(o, kItemConfigs, path);
    for (std::size_t i = 0; i < items.size(); ++i) {
        c.items.push_back(ReadItem(items[i], c.currency, path + ".item_configs[" + std::to_string(i) + "]"));
    }
    const Value& rules = ArrayOfObjects(o, kPopRules, path);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        c.popRules.push_back(ReadPopRule(rules[i], path + ".pop_rules[" + std::to_string(i) + "]"));
    }
    c.cashRule = ReadCashRule(Object(o, kCashRule, path), path + ".cash_rule");
    return c;
}

std::shared_ptr<VexaConfig> Read(const Value& root) {
    auto config = std::make_shared<VexaConfig>();
    const Value* isSuccess = Find(root, kIsSuccess);
    if (isSuccess == nullptr) {
        Fail(kIsSuccess, "is missing");
    }
    if (!isSuccess->is_boolean()) {
        Fail(kIsSuccess, "is not true or false");
    }
    config->isSuccess = isSuccess->get<bool>();
    // A refusal is still a valid configuration: data is not looked at, currencyMap stays empty,
    // and Parse returns a non-null pointer. Callers must therefore check isSuccess as well.
    if (!config->isSuccess) {
        VexaBase::Log("vexa:get config but isSuccess is false");
        return config;
    }
    const Value& data = Object(root, kData, "");
    // Three outcomes besides the fault: absent gives "pass", a text is taken as it is, and null
    // leaves returnType without a value.
    const Value* returnType = Find(data, kReturnType);
    if (returnType == nullptr) {
        config->returnType = "pass";
    } else if (returnType->is_string()) {
        config->returnType = returnType->get<std::string>();
    } else if (!returnType->is_null()) {
        Fail("data.returnType", "is not a text");
    }
    const Value& currencies = ArrayOfObjects(data, kMulitCurrency, kData);
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        CurrencyConfig currency =
            ReadCurrency(currencies[i], "data.mulit_currency[" + std::to_string(i) + "]");
        // A repeated name replaces the whole entry and merges nothing: entries A, B, A give the
        // second A followed by B.
        CurrencyConfig* existing = nullptr;
        for (CurrencyConfig& c : config->currencyMap) {
            if (c.currency == currency.currency) {
                existing = &c;
            }
        }
        if (existing != nullptr) {
            *existing = std::move(currency);
        } else {
            config->currencyMap.push_back(std::move(currency));
        }
    }
    return config;
}

}  // namespace

std::shared_ptr<VexaConfig> VexaConfig::Parse(std::optional<std::string_view> text) {
    const std::string shown(text.value_or(std::string_view{}));
    VexaBase::Log("ready to parse " + shown);
    std::optional<Core::Result<Io::Json::Value>> parsed;
    if (text) {
        parsed = Io::Json::Parse(*text);
    }
    // The order matters: the text must exist and have parsed before the value is touched. In
    // **parsed the first star opens the optional, the second the Result.
    if (!parsed || !parsed->ok() || !(**parsed).is_object()) {
        VexaBase::Log("vexa:parse json error " + shown);
        return nullptr;
    }
    // Catches std::exception, not just SchemaError, so an exception from the JSON library also
    // ends as nullptr. The partly filled configuration is dropped with the stack.
    try {
        std::shared_ptr<VexaConfig> config = Read(**parsed);
        if (config->isSuccess) {
            VexaBase::Log("vexa:get api correct and parse finish " + config->ToString());
        }
        return config;
    } catch (const std::exception& e) {
        VexaBase::LogException("vexa:parse json error " + shown, e);
        return nullptr;
    }
}

std::vector<std::string> VexaConfig::GetAllCurrency() const {
    std::vector<std::string> names;
    names.reserve(currencyMap.size());
    for (const CurrencyConfig& c : currencyMap) {
        names.push_back(c.currency);
    }
    return names;
}

// Changes made through the pointer change this configuration. Adding or removing entries of
// currencyMap can leave it dangling.
std::vector<VexaItem>* VexaConfig::GetAllItems(std::string_view currency) {
    for (CurrencyConfig& c : currencyMap) {
        if (c.currency == currency) {
            return &c.items;
        }
    }
    return nullptr;
}

const CurrencyConfig* VexaConfig::FindCurrency(std::string_view currency) const {
    for (const CurrencyConfig& c : currencyMap) {
        if (c.currency == currency) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace VexaNS
