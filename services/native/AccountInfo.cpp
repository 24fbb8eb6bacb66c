/*
 * Turns the JSON texts of account and payment answers into typed records. Each FromJson parses the
 * text, insists on an object and copies the known keys over the record's defaults; the list
 * readers take an array, bare or under a key. Missing or unusable numbers, flags and number lists
 * leave the default in place, so nullopt means that the shape of the whole text was wrong.
 * AccountError is the exception: it yields a record for any text.
 */
#include "services/native/AccountInfo.h"

#include <charconv>
#include <limits>

#include "platform/io/Json.h"
#include "services/native/NativeJson.h"

namespace AmbrelNS {

namespace {

using Io::Json::Value;

// Quietly: a reader's error message quotes the text it choked on.
std::optional<Value> Parse(std::string_view text) {
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(text);
    if (!parsed.ok()) {
        return std::nullopt;
    }
    return *std::move(parsed);
}

// An array, number, text or null at the top level parses but is refused here, so the readers below
// can look up keys without checking again.
std::optional<Value> Object(std::string_view text) {
    std::optional<Value> value = Parse(text);
    if (!value || !value->is_object()) {
        return std::nullopt;
    }
    return value;
}

// The pointer leads into the object and is valid just as long as the object is alive and
// unchanged.
const Value* Member(const Value& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A whole number, or a text holding one; nullopt for anything else and out of range.
template <class Int>
std::optional<Int> AsInt(const Value& v) {
    // Tested before the signed case and compared as uint64_t, so a huge value is refused rather
    // than wrapped by a signed read. For int32_t, 3000000000 exceeds 2147483647 and gives nullopt.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
            return std::nullopt;
        }
        return static_cast<Int>(u);
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) {
            return std::nullopt;
        }
        return static_cast<Int>(i);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        Int parsed = 0;
        // from_chars skips no spaces and stops at the first character that does not fit, hence the
        // check that it reached the end: "12" gives 12, while "12a", " 12" and "+12" give nullopt.
        // A number too large for Int sets ec and is refused as well.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) {
            return parsed;
        }
    }
    // Fractions such as 1.5, booleans and null end here.
    return std::nullopt;
}

// Leaves out untouched when the key is absent or its value is no fitting whole number, so the
// caller's default survives.
template <class Int>
void ReadInt(const Value& object, const char* key, Int& out) {
    if (const Value* v = Member(object, key)) {
        if (std::optional<Int> n = AsInt<Int>(*v)) {
            out = *n;
        }
    }
}

void ReadDouble(const Value& object, const char* key, double& out) {
    const Value* v = Member(object, key);
    if (v == nullptr) {
        return;
    }
    if (v->is_number()) {
        out = v->get<double>();
    } else if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        double parsed = 0.0;
        // Independent of the locale, with a point as decimal sign: "4.99" is read, but "4,99"
        // stops at the comma and leaves out as it was.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
            out = parsed;
        }
    }
}

// true / false, 1 / 0, or their texts.
void ReadBool(const Value& object, const char* key, bool& out) {
    const Value* v = Member(object, key);
    if (v == nullptr) {
        return;
    }
    if (v->is_boolean()) {
        out = v->get<bool>();
    } else if (v->is_number_integer()) {
        // Any whole number other than 0 counts as true, so 2 and -1 do too.
        out = v->get<int64_t>() != 0;
    } else if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        // The match is exact: a text such as "TRUE" or "yes" leaves out unchanged.
        if (s == "true" || s == "True" || s == "1") {
            out = true;
        } else if (s == "false" || s == "False" || s == "0") {
            out = false;
        }
    }
}

// Elements that are not whole numbers are skipped.
void ReadIntList(const Value& object, const char* key, std::vector<int32_t>& out) {
    const Value* v = Member(object, key);
    if (v == nullptr || !v->is_array()) {
        return;
    }
    // Collected apart and then moved over out, so an array replaces the old content even when
    // nothing in it fits: [1, "2", "x", 1.5] gives {1, 2} and ["x"] gives an empty list. Order and
    // duplicates are kept.
    std::vector<int32_t> list;
    for (const Value& element : *v) {
        if (std::optional<int32_t> n = AsInt<int32_t>(element)) {
            list.push_back(*n);
        }
    }
    out = std::move(list);
}

// Cannot fail: an object without these keys still gives an item. The price and its display text
// are read separately and neither is derived from the other.
ShopItem ReadShopItem(const Value& o) {
    ShopItem item;
    Detail::ReadText(o, "itemId", item.itemId);
    Detail::ReadText(o, "title", item.title);
    Detail::ReadText(o, "description", item.description);
    ReadDouble(o, "price", item.price);
    Detail::ReadText(o, "priceString", item.priceString);
    Detail::ReadText(o, "currency", item.currency);
    return item;
}

// Shared by the single purchase and the purchase list, so a key added here is read in both.
PurchaseInfo ReadPurchase(const Value& o) {
    PurchaseInfo p;
    Detail::ReadText(o, "store", p.store);
    Detail::ReadText(o, "orderId", p.orderId);
    Detail::ReadText(o, "itemId", p.itemId);
    ReadInt(o, "purchaseTime", p.purchaseTime);
    ReadDouble(o, "price", p.price);
    Detail::ReadText(o, "priceString", p.priceString);
    Detail::ReadText(o, "currency", p.currency);
    return p;
}

// The array itself, or the array under key of an object; every element must be an object.
template <class T, class Read>
std::optional<std::vector<T>> ReadList(std::string_view text, const char* key, Read read) {
    std::optional<Value> value = Parse(text);
    if (!value) {
        return std::nullopt;
    }
    // Points into value, which must stay alive until the loop is done.
    const Value* array = &*value;
    if (value->is_object()) {
        // Becomes nullptr when the object lacks the key, which the check below turns into nullopt.
        array = Member(*value, key);
    }
    if (array == nullptr || !array->is_array()) {
        return std::nullopt;
    }
    std::vector<T> out;
    for (const Value& element : *array) {
        if (!element.is_object()) {
            // One element of the wrong kind voids the whole list, unlike ReadIntList, which skips
            // it. An empty array is a valid, empty list.
            return std::nullopt;
        }
        out.push_back(read(element));
    }
    return out;
}

}  // namespace

// Returns a plain record rather than an optional, so a failed call can be told of its failure even
// if the text is broken; code then keeps its default.
AccountError AccountError::FromJson(std::string_view text) {
    AccountError error;
    std::optional<Value> o = Object(text);
    if (!o) {
        error.message = "unreadable answer";
        return error;
    }
    ReadInt(*o, "code", error.code);
    Detail::ReadText(*o, "message", error.message);
    return error;
}

// "{}" gives a record of defaults, so a caller that needs userId must check it. The nullopt for a
// text that is no object is what sends a login success to the fail callback.
std::optional<LoginInfo> LoginInfo::FromJson(std::string_view text) {
    std::optional<Value> o = Object(text);
    if (!o) {
        return std::nullopt;
    }
    LoginInfo info;
    Detail::ReadText(*o, "userId", info.userId);
    ReadInt(*o, "loginType", info.loginType);
    ReadBool(*o, "isNewUser", info.isNewUser);
    return info;
}

std::optional<LoginCheckInfo> LoginCheckInfo::FromJson(std::string_view text) {
    std::optional<Value> o = Object(text);
    if (!o) {
        return std::nullopt;
    }
    LoginCheckInfo info;
    ReadBool(*o, "isLogin", info.isLogin);
    Detail::ReadText(*o, "userId", info.userId);
    return info;
}

// Reads the answers to both bind and unbind.
std::optional<BindInfo> BindInfo::FromJson(std::string_view text) {
    std::optional<Value> o = Object(text);
    if (!o) {
        return std::nullopt;
    }
    BindInfo info;
    ReadInt(*o, "loginType", info.loginType);
    ReadIntList(*o, "bindTypes", info.bindTypes);
    return info;
}

std::optional<UserInfo> UserInfo::FromJson(std::string_view text) {
    std::optional<Value> o = Object(text);
    if (!o) {
        return std::nullopt;
    }
    UserInfo info;
    Detail::ReadText(*o, "userId", info.userId);
    Detail::ReadText(*o, "nickName", info.nickName);
    Detail::ReadText(*o, "email", info.email);
    Detail::ReadText(*o, "avatarUrl", info.avatarUrl);
    ReadIntList(*o, "bindTypes", info.bindTypes);
    return info;
}

std::optional<std::vector<ShopItem>> ShopItem::ListFromJson(std::string_view text) {
    return ReadList<ShopItem>(text, "items", &ReadShopItem);
}

std::optional<PurchaseInfo> PurchaseInfo::FromJson(std::string_view text) {
    std::optional<Value> o = Object(text);
    if (!o) {
        return std::nullopt;
    }
    return ReadPurchase(*o);
}

// Accepts [...] as well as {"purchases": [...]}; in an object, an array under another key is not
// found and gives nullopt.
std::optional<std::vector<PurchaseInfo>> PurchaseInfo::ListFromJson(std::string_view text) {
    return ReadList<PurchaseInfo>(text, "purchases", &ReadPurchase);
}

std::optional<ConsumeInfo> ConsumeInfo::FromJson(std::string_view text) {
    std::optional<Value> o = Object(text);
    if (!o) {
        return std::nullopt;
    }
    ConsumeInfo info;
    Detail::ReadText(*o, "orderId", info.orderId);
    return info;
}

}  // namespace AmbrelNS
