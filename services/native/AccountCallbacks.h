#pragma once
// Where the account and payment calls leave their callbacks until the native side answers. One slot per
// kind of answer: a new call of that kind replaces the callbacks of one still waiting, and an answer
// empties its slot, so each call hears at most one answer. Login and automatic login share a slot, as
// do the two payment starts. Process-wide; main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/native/AccountInfo.h"

namespace AmbrelNS {

class AccountCallbacks {
public:
    using Fail = std::function<void(const AccountError& error)>;
    using LoginSuccess = std::function<void(const LoginInfo& info)>;
    using LoginCheckSuccess = std::function<void(const LoginCheckInfo& info)>;
    using BindSuccess = std::function<void(const BindInfo& info)>;
    using UserInfoSuccess = std::function<void(const UserInfo& info)>;
    using ShopItemsSuccess = std::function<void(const std::vector<ShopItem>& items)>;
    using PaySuccess = std::function<void(const PurchaseInfo& purchase)>;
    using ConsumeSuccess = std::function<void(const ConsumeInfo& info)>;
    using PurchasesCallback = std::function<void(const std::vector<PurchaseInfo>& purchases)>;

    template <class Success>
    struct Slot {
        Success success;
        Fail fail;
    };

    static AccountCallbacks& Instance();

    Slot<LoginSuccess> login;               // "onLoginSuccess", "onLoginFail"
    Slot<LoginCheckSuccess> loginCheck;     // "onCheckLoginSuccess", "onCheckLoginFail"
    Slot<BindSuccess> bind;                 // "onBindSuccess", "onBindFail"
    Slot<BindSuccess> unbind;               // "onUnbindSuccess", "onUnbindFail"
    Slot<UserInfoSuccess> userInfo;         // "onUserInfoSuccess", "onUserInfoFail"
    Slot<ShopItemsSuccess> shopItems;       // "onShopItemsSuccess", "onShopItemsFail"
    Slot<PaySuccess> pay;                   // "onPaySuccess", "onPayFail"
    Slot<ConsumeSuccess> consume;           // "onConsumeSuccess", "onConsumeFail"
    PurchasesCallback unconsumedPurchases;  // "onUnconsumedPurchases", asked by a login check

    // True for the names of the account and payment answers.
    static bool Handles(std::string_view method);
    // Hands the answer to the callback waiting for it: a success whose text does not read goes to the
    // slot's fail as AccountError::kUnreadable. An answer nobody waits for is dropped (logged by name).
    // Returns false for a name that is not an account or payment answer. Never logs the text.
    bool Dispatch(std::string_view method, const std::string& text);

    // Drops every waiting callback, as in a fresh process.
    void Reset();
};

}  // namespace AmbrelNS
