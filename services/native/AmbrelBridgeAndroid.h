#pragma once
// The platform bridge over the native bridge class: each operation is one static call of that class.
// The class is looked up by name (NativeClasses) on every call, so a component bound after the bridge
// was made is still reached; with none bound a call is logged and answers false / "" / nothing.

#include <string>

#include "platform/native/INativeComponent.h"
#include "services/native/AmbrelBridge.h"

namespace AmbrelNS {

class AmbrelBridgeAndroid : public AmbrelBridge {
public:
    // The fully qualified name of the native bridge class unless the host sets another.
    static constexpr const char* kDefaultClassName = "com.norvik.ambrel.AmbrelNative";

    // A setting of the app: the host sets it from its configuration before the bridge is first used.
    static const std::string& className();
    static void SetClassName(std::string name);

    void initWithConfig(const std::string& fileContent) override;
    void onResume() override;
    void onPause() override;
    void Log(const std::string& eventName, const std::optional<ParamMap>& paramMap) override;
    StaticInfo GetStaticInfo() override;
    bool HasInterstitial() override;
    void ShowInterstitial(const std::string& adEntry) override;
    bool HasReward() override;
    void ShowReward(const std::string& adEntry) override;
    void ShowOrReShowBanner(BannerPos pos) override;
    void HideBanner() override;
    void RemoveBanner() override;
    std::map<std::string, std::string> GetLoadingStatusSummary() override;

    bool IsLogin() override;
    std::string GetAccountId() override;
    void Logout() override;
    void AutoLogin(AccountCallbacks::LoginSuccess success, AccountCallbacks::Fail fail) override;
    void CheckLogin(bool withPurchases, AccountCallbacks::LoginCheckSuccess success,
                    AccountCallbacks::Fail fail, AccountCallbacks::PurchasesCallback purchases) override;
    void Login(LoginType type, AccountCallbacks::LoginSuccess success, AccountCallbacks::Fail fail) override;
    void Bind(LoginType type, AccountCallbacks::BindSuccess success, AccountCallbacks::Fail fail) override;
    void Unbind(LoginType type, AccountCallbacks::BindSuccess success, AccountCallbacks::Fail fail) override;
    void GetUserInfo(AccountCallbacks::UserInfoSuccess success, AccountCallbacks::Fail fail) override;
    std::vector<ShopItem> GetShopItems() override;
    void GetShopItemsAsync(AccountCallbacks::ShopItemsSuccess success, AccountCallbacks::Fail fail) override;
    void Pay(const std::string& itemId, AccountCallbacks::PaySuccess success,
             AccountCallbacks::Fail fail) override;
    void PayWithoutConsume(const std::string& itemId, AccountCallbacks::PaySuccess success,
                           AccountCallbacks::Fail fail) override;
    void ConsumeOrder(const std::string& orderId, AccountCallbacks::ConsumeSuccess success,
                      AccountCallbacks::Fail fail) override;

private:
    static void CallStatic(const char* method, const Native::NativeArgs& args = {});
    static bool CallStaticBool(const char* method);
    static std::string CallStaticString(const char* method);
    // Leaves the callbacks in the slot and makes the call; without a native class the slot is emptied
    // again and fail hears of it at once, since no answer could ever come.
    template <class Success>
    static void CallWaiting(const char* method, const Native::NativeArgs& args,
                            AccountCallbacks::Slot<Success>& slot, Success success,
                            AccountCallbacks::Fail fail);
};

}  // namespace AmbrelNS
