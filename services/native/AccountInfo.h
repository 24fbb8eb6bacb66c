#pragma once
// The native side's answers to the account and payment calls, read by field name: absent fields keep
// their defaults, fields not listed are ignored. These texts carry account details (user ids, names,
// e-mail addresses, orders), so nothing here writes them, or a reader's error about them, to the log.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace AmbrelNS {

// Any failed account or payment answer: {code, message}. A numeric text is taken as its number.
struct AccountError {
    static constexpr int32_t kUnreadable = -1;  // the answer was not the JSON it should be
    static constexpr int32_t kNoNative = -2;    // no native class to ask: no answer can come

    int32_t code = kUnreadable;
    std::string message;

    // Never nullopt: a text that is not a JSON object gives {kUnreadable, "unreadable answer"}.
    static AccountError FromJson(std::string_view text);
};

// A signed-in account: {userId, loginType, isNewUser}.
struct LoginInfo {
    std::string userId;
    int32_t loginType = 0;   // a LoginType value
    bool isNewUser = false;  // the account was made by this sign-in

    static std::optional<LoginInfo> FromJson(std::string_view text);
};

// The answer of a login check: {isLogin, userId}.
struct LoginCheckInfo {
    bool isLogin = false;
    std::string userId;  // "" when not signed in

    static std::optional<LoginCheckInfo> FromJson(std::string_view text);
};

// The answer of a bind or unbind: {loginType, bindTypes}.
struct BindInfo {
    int32_t loginType = 0;           // the type that was bound or unbound
    std::vector<int32_t> bindTypes;  // every type bound to the account afterwards

    static std::optional<BindInfo> FromJson(std::string_view text);
};

// The signed-in account's details: {userId, nickName, email, avatarUrl, bindTypes}.
struct UserInfo {
    std::string userId;
    std::string nickName;
    std::string email;
    std::string avatarUrl;
    std::vector<int32_t> bindTypes;

    static std::optional<UserInfo> FromJson(std::string_view text);
};

// A product of the store: {itemId, title, description, price, priceString, currency}.
struct ShopItem {
    std::string itemId;
    std::string title;
    std::string description;
    double price = 0.0;       // in the currency's units (0.99)
    std::string priceString;  // as the store shows it ("$0.99")
    std::string currency;     // ISO code ("USD")

    // An array of item objects, or an object whose "items" is one; an element that is not an object
    // fails the whole list.
    static std::optional<std::vector<ShopItem>> ListFromJson(std::string_view text);
};

// A purchase: {store, orderId, itemId, purchaseTime, price, priceString, currency}.
struct PurchaseInfo {
    std::string store;
    std::string orderId;
    std::string itemId;
    int64_t purchaseTime = 0;  // UTC milliseconds since 1970
    double price = 0.0;
    std::string priceString;
    std::string currency;

    static std::optional<PurchaseInfo> FromJson(std::string_view text);
    // An array of purchase objects, or an object whose "purchases" is one.
    static std::optional<std::vector<PurchaseInfo>> ListFromJson(std::string_view text);
};

// The answer of a consume: {orderId}.
struct ConsumeInfo {
    std::string orderId;

    static std::optional<ConsumeInfo> FromJson(std::string_view text);
};

}  // namespace AmbrelNS
