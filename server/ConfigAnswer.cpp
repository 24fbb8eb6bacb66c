/*
 * Checks a parsed configuration answer member by member and builds a lookup of currencies and
 * their items from it. FromJson walks down from the root and hands the helpers the enclosing
 * object together with its path, so that a failed check can name the member. A helper reports a
 * failure by throwing, which FromJson turns into an InvalidArgument result, so the first broken
 * member ends the walk. Pop rules and cash rules are only checked, while prices and conditions are
 * also kept. The JSON itself moves into the result last.
 */
#include "server/ConfigAnswer.h"

#include "protocol/Exchange.h"
#include "server/Money.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Redeem {
namespace {

using nlohmann::json;
using namespace Protocol::ConfigMember;

// Carries the path of the member that breaks the schema up to FromJson; never leaves this file.
struct SchemaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throwing lets the helpers below return plain values and references: a caller that gets a value
// back knows that the check passed.
[[noreturn]] void Fail(const std::string& path, std::string_view what) {
    throw SchemaError(path + ": " + std::string(what));
}

// Returns a reference into the given object, so it holds only while that JSON lives. A member that
// is present but null is returned as it is, and the type checks of the callers then reject it.
const json& Member(const json& object, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) {
        Fail(path + "." + name, "missing");
    }
    return *it;
}

const json& Object(const json& object, const std::string& path, const char* name) {
    const json& value = Member(object, path, name);
    if (!value.is_object()) {
        Fail(path + "." + name, "must be an object");
    }
    return value;
}

const json& Array(const json& object, const std::string& path, const char* name) {
    const json& value = Member(object, path, name);
    if (!value.is_array()) {
        Fail(path + "." + name, "must be an array");
    }
    return value;
}

// Takes only a JSON string: "5" passes and a bare 5 fails. The text is not copied; the reference
// points into the document.
const std::string& Text(const json& object, const std::string& path, const char* name) {
    const json& value = Member(object, path, name);
    if (!value.is_string()) {
        Fail(path + "." + name, "must be a JSON text");
    }
    return value.get_ref<const std::string&>();
}

// An optional member must still be a text when present: the game reads null as none, but a server
// that means none should leave the member out.
const std::string* OptionalText(const json& object, const std::string& path, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) {
        return nullptr;
    }
    if (!it->is_string()) {
        Fail(path + "." + name, "must be a JSON text");
    }
    return &it->get_ref<const std::string&>();
}

// Empty text does not count as digits, which is how ParseDecimal comes to reject "", "-", "5." and
// ".5".
bool IsDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The invariant form the game reads everywhere: optional minus, digits, optional point and digits.
std::optional<double> ParseDecimal(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && body.front() == '-') {
        body.remove_prefix(1);
    }
    std::size_t point = body.find('.');
    std::string_view whole = body.substr(0, point);
    // The shape is checked before the conversion because from_chars takes more than this form,
    // such as "1e3" or "inf". For "-12.5" the whole part is "12" and the rest "5"; for "1e3" the
    // whole part is "1e3", which is not all digits.
    if (!IsDigits(whole) || (point != std::string_view::npos && !IsDigits(body.substr(point + 1)))) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // After the shape check this catches a number that a double cannot hold, such as one with
    // several hundred digits.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Parses into 64 bits and then compares, so "2147483647" passes and "2147483648" does not. Empty
// text, a leading plus, spaces and trailing characters fail as well, since from_chars must consume
// the whole text.
bool IsWholeNumber32(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() &&
           value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

double DecimalText(const json& object, const std::string& path, const char* name) {
    auto value = ParseDecimal(Text(object, path, name));
    if (!value) {
        Fail(path + "." + name, "must be a decimal number text with a point");
    }
    return *value;
}

// Only checks; a caller that needs the number parses the text again, as ReadCondition does.
void WholeText(const json& object, const std::string& path, const char* name) {
    if (!IsWholeNumber32(Text(object, path, name))) {
        Fail(path + "." + name, "must be a whole number text within 32 bits");
    }
}

template <std::size_t N>
void OneOf(const std::string& text, const std::string& path, const char* const (&allowed)[N]) {
    for (const char* candidate : allowed) {
        if (text == candidate) {
            return;
        }
    }
    Fail(path, "unknown value \"" + text + "\"");
}

// Builds the path of an array element: At("a", "b", 2) gives "a.b[2]".
std::string At(const std::string& path, const char* name, std::size_t index) {
    return path + "." + name + "[" + std::to_string(index) + "]";
}

ItemCondition ReadCondition(const json& condition, const std::string& path) {
    ItemCondition result;
    result.name = Text(condition, path, kName);
    WholeText(condition, path, kParam);
    // The operator must be present as a text but is not kept in the result.
    Text(condition, path, kOp);
    const std::string& param = Text(condition, path, kParam);
    // The outcome of from_chars can be ignored because WholeText has already proved that this text
    // fits 32 bits. Without that check a bad text would leave the value at 0.
    std::from_chars(param.data(), param.data() + param.size(), result.value);
    return result;
}

void CheckPopRule(const json& rule, const std::string& path) {
    static const char* const kPacing[] = {"event_with_rate", "event_with_interval", "event_with_cooldown"};
    static const char* const kPick[] = {"ad", "direct", "double", "nopop"};
    static const char* const kCoin[] = {"fixed_coin", "rand_coin"};
    OneOf(Text(rule, path, kName), path + ".name", kPacing);
    OneOf(Text(rule, path, kPickCondition), path + ".pick_condition", kPick);
    WholeText(rule, path, kParam);
    // A rule without an event name answers no cash event: always a configuration slip.
    const std::string& event = Text(rule, path, kEvent);
    if (event.empty()) {
        Fail(path + ".event", "must not be empty");
    }
    const std::string* coinRule = OptionalText(rule, path, kCoinRuleName);
    const std::string* coinNum = OptionalText(rule, path, kCoinNum);
    // A missing or empty coin rule skips both checks. "rand_coin" passes without coin_num; only
    // "fixed_coin" depends on it.
    if (coinRule != nullptr && !coinRule->empty()) {
        OneOf(*coinRule, path + ".coin_rule_name", kCoin);
        if (*coinRule == "fixed_coin" && (coinNum == nullptr || !ParseDecimal(*coinNum))) {
            Fail(path + ".coin_num", "a fixed coin rule needs a decimal number text");
        }
    }
}

void CheckCashRule(const json& rule, const std::string& path) {
    static const char* const kCash[] = {"cost_total", "rand_cost_total"};
    OneOf(Text(rule, path, kName), path + ".name", kCash);
    const json& params = Array(rule, path, kParams);
    // An empty array passes, since there is no tier to check.
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string at = At(path, kParams, i);
        if (!params[i].is_object()) {
            Fail(at, "must be an object");
        }
        // Tier: "minAmount,randMin,randMax".
        std::string_view tier = Text(params[i], at, kParam);
        // Each round parses the text up to the next comma and then steps past it. "10,0.1,0.5"
        // yields "10", "0.1" and "0.5"; the last has no comma, so substr takes all that is left. A
        // comma must follow the first two pieces.
        for (int piece = 0; piece < 3; ++piece) {
            std::size_t comma = tier.find(',');
            if ((piece < 2 && comma == std::string_view::npos) || !ParseDecimal(tier.substr(0, comma))) {
                Fail(at + ".param", "must be three decimal numbers separated by commas");
            }
            tier = comma == std::string_view::npos ? std::string_view{} : tier.substr(comma + 1);
        }
    }
}

}  // namespace

Core::Result<ConfigAnswer> ConfigAnswer::FromJson(json answer) {
    ConfigAnswer result;
    try {
        const std::string root = "configAnswer";
        if (!answer.is_object()) {
            Fail(root, "must be an object");
        }
        const json& isSuccess = Member(answer, root, kIsSuccess);
        if (!isSuccess.is_boolean()) {
            Fail(root + ".isSuccess", "must be true or false");
        }
        // When isSuccess is false the data member is not looked at, currencies_ stays empty and
        // Currency finds nothing.
        if (isSuccess.get<bool>()) {
            const json& data = Object(answer, root, kData);
            const std::string dataPath = root + ".data";
            OptionalText(data, dataPath, kReturnType);
            const json& currencies = Array(data, dataPath, kMulitCurrency);
            for (std::size_t c = 0; c < currencies.size(); ++c) {
                const std::string path = At(dataPath, kMulitCurrency, c);
                const json& currency = currencies[c];
                if (!currency.is_object()) {
                    Fail(path, "must be an object");
                }
                const std::string& name = Text(currency, path, kCurrency);
                // This creates the entry or reuses the one that an earlier currency of the same
                // name left. The reference stays valid through the loop because unordered_map does
                // not move its elements.
                ConfiguredCurrency& configured = result.currencies_[name];
                // Any text other than "1" means whole units.
                configured.isFloat = Text(currency, path, kIsFloat) == "1";
                auto& items = configured.items;
                // Drops the items of an earlier entry with this name; without it both item lists
                // would be merged.
                items.clear();
                const json& itemList = Array(currency, path, kItemConfigs);
                for (std::size_t i = 0; i < itemList.size(); ++i) {
                    const std::string itemPath = At(path, kItemConfigs, i);
                    const json& item = itemList[i];
                    if (!item.is_object()) {
                        Fail(itemPath, "must be an object");
                    }
                    const std::string& itemName = Text(item, itemPath, kItemName);
                    // Called for its check alone. ReadCents by itself would also take "1e3" or
                    // "+5", which the decimal form here rules out.
                    DecimalText(item, itemPath, kValue);
                    // The text is read again as exact cents, not taken from the double. With
                    // isFloat off, "5.00" gives 500 and is exact, while "5.50" is cut to 500,
                    // counts as inexact and is refused.
                    auto value = ReadCents(Text(item, itemPath, kValue), configured.isFloat, INT64_MAX / 10);
                    if (!value.ok() || !value->exact || value->cents < 0) {
                        Fail(itemPath + ".value", configured.isFloat
                                                      ? "must be a price of at most two decimals, not below 0"
                                                      : "must be a whole price, not below 0 (no cents)");
                    }
                    ConfiguredItem configuredItem;
                    configuredItem.valueCents = value->cents;
                    const json& conditions = Array(item, itemPath, kItemConditions);
                    for (std::size_t k = 0; k < conditions.size(); ++k) {
                        if (!conditions[k].is_object()) {
                            Fail(At(itemPath, kItemConditions, k), "must be an object");
                        }
                        configuredItem.conditions.push_back(
                            ReadCondition(conditions[k], At(itemPath, kItemConditions, k)));
                    }
                    // When an item name occurs twice in one currency, the later item wins.
                    items[itemName] = std::move(configuredItem);
                }
                const json& popRules = Array(currency, path, kPopRules);
                for (std::size_t r = 0; r < popRules.size(); ++r) {
                    if (!popRules[r].is_object()) {
                        Fail(At(path, kPopRules, r), "must be an object");
                    }
                    CheckPopRule(popRules[r], At(path, kPopRules, r));
                }
                CheckCashRule(Object(currency, path, kCashRule), path + ".cash_rule");
            }
        }
    } catch (const SchemaError& error) {
        // On failure the half-filled result is dropped, so a caller never gets a partly checked
        // answer.
        return Core::InvalidArgumentError(error.what());
    }
    // The move has to come after the walk, which reads from this same JSON. Copies of a
    // ConfigAnswer share the one constant document.
    result.answer_ = std::make_shared<const nlohmann::json>(std::move(answer));
    return result;
}

// The returned pointer leads into currencies_, so it must not outlive this object.
const ConfiguredCurrency* ConfigAnswer::Currency(std::string_view currency) const {
    auto it = currencies_.find(std::string(currency));
    return it == currencies_.end() ? nullptr : &it->second;
}

}  // namespace Redeem
