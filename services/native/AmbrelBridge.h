#pragma once
// The platform bridge: every operation the game makes of the native ad and attribution component.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/native/AccountCallbacks.h"
#include "services/native/BannerPos.h"
#include "services/native/LoginType.h"
#include "services/native/StaticInfo.h"

namespace AmbrelNS {

// Analytics parameters, written in this order.
using ParamMap = std::vector<std::pair<std::string, std::string>>;

class AmbrelBridge {
public:
    virtual ~AmbrelBridge() = default;

    // Hands the configuration text to the native side (after the current activity).
    virtual void initWithConfig(const std::string& fileContent) = 0;
    virtual void onResume() = 0;
    virtual void onPause() = 0;
    // One analytics event; no map sends "params" as null.
    virtual void Log(const std::string& eventName, const std::optional<ParamMap>& paramMap) = 0;
    // A fresh native call each time.
    virtual StaticInfo GetStaticInfo() = 0;
    virtual bool HasInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& adEntry) = 0;
    virtual bool HasReward() = 0;
    virtual void ShowReward(const std::string& adEntry) = 0;
    virtual void ShowOrReShowBanner(BannerPos pos) = 0;
    virtual void HideBanner() = 0;
    virtual void RemoveBanner() = 0;
    // Every value taken as text; empty when the answer is not a JSON object.
    virtual std::map<std::string, std::string> GetLoadingStatusSummary() = 0;

    // --- Account and payment ---
    // The asynchronous ones leave their callbacks in AccountCallbacks (replacing a call of the same kind
    // still waiting) and return; the native side's answer message calls one of them, or none when it
    // never answers.
    virtual bool IsLogin() = 0;
    // "" when nobody is signed in.
    virtual std::string GetAccountId() = 0;
    virtual void Logout() = 0;
    // Signs in again with the account used last; answers like Login.
    virtual void AutoLogin(AccountCallbacks::LoginSuccess success, AccountCallbacks::Fail fail) = 0;
    // Whether the sign-in is still valid. withPurchases: the native side also reports the purchases not
    // consumed yet, to purchases.
    virtual void CheckLogin(bool withPurchases, AccountCallbacks::LoginCheckSuccess success,
                            AccountCallbacks::Fail fail, AccountCallbacks::PurchasesCallback purchases) = 0;
    virtual void Login(LoginType type, AccountCallbacks::LoginSuccess success,
                       AccountCallbacks::Fail fail) = 0;
    virtual void Bind(LoginType type, AccountCallbacks::BindSuccess success, AccountCallbacks::Fail fail) = 0;
    virtual void Unbind(LoginType type, AccountCallbacks::BindSuccess success,
                        AccountCallbacks::Fail fail) = 0;
    virtual void GetUserInfo(AccountCallbacks::UserInfoSuccess success, AccountCallbacks::Fail fail) = 0;
    // The store's products as the native side holds them now; empty when it holds none or the answer
    // does not read.
    virtual std::vector<ShopItem> GetShopItems() = 0;
    // The products asked of the store.
    virtual void GetShopItemsAsync(AccountCallbacks::ShopItemsSuccess success,
                                   AccountCallbacks::Fail fail) = 0;
    // Buys the item; the native side consumes the purchase itself once paid.
    virtual void Pay(const std::string& itemId, AccountCallbacks::PaySuccess success,
                     AccountCallbacks::Fail fail) = 0;
    // Buys the item and leaves the purchase unconsumed until ConsumeOrder, so a purchase whose reward
    // was not given yet is reported again by a login check.
    virtual void PayWithoutConsume(const std::string& itemId, AccountCallbacks::PaySuccess success,
                                   AccountCallbacks::Fail fail) = 0;
    virtual void ConsumeOrder(const std::string& orderId, AccountCallbacks::ConsumeSuccess success,
                              AccountCallbacks::Fail fail) = 0;
};

}  // namespace AmbrelNS
