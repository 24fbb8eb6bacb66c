/*
 * Turns the bridge's operations into calls by method name on one native class, which is looked up
 * again for each call. Plain commands go through CallStatic, and direct questions through
 * CallStaticBool and CallStaticString, which answer false or "" when the class is not found.
 * Account and payment requests that are answered later go through CallWaiting, which leaves their
 * callbacks in the shared AccountCallbacks and returns. Texts with several fields travel as JSON
 * in both directions.
 */
#include "services/native/AmbrelBridgeAndroid.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/native/NativeClasses.h"
#include "services/native/NativeJson.h"

namespace AmbrelNS {

namespace {

// One name for the whole process, made on first use so that it can be set or read even during
// static initialisation. className() returns a reference to this same string, so a caller that
// keeps the reference sees later changes.
std::string& ClassNameSetting() {
    static std::string name = AmbrelBridgeAndroid::kDefaultClassName;
    return name;
}

// Gives nullptr, with an error naming class and method, when the class is not found; each caller
// must test the result. As nothing is cached here, a name set by SetClassName counts from the next
// call.
std::shared_ptr<Native::INativeComponent> NativeClass(const char* method) {
    auto native = NativeClasses::Find(ClassNameSetting());
    if (!native) {
        Core::Log::Error("Ambrel: no native class \"" + ClassNameSetting() + "\" for \"" + method + "\"");
    }
    return native;
}

}  // namespace

const std::string& AmbrelBridgeAndroid::className() {
    return ClassNameSetting();
}

void AmbrelBridgeAndroid::SetClassName(std::string name) {
    ClassNameSetting() = std::move(name);
}

void AmbrelBridgeAndroid::CallStatic(const char* method, const Native::NativeArgs& args) {
    if (auto native = NativeClass(method)) {
        native->Call(method, args);
    }
}

bool AmbrelBridgeAndroid::CallStaticBool(const char* method) {
    auto native = NativeClass(method);
    // False means either that the native side said no or that there is no class to ask; only the
    // log tells them apart.
    return native && native->CallBool(method);
}

std::string AmbrelBridgeAndroid::CallStaticString(const char* method) {
    auto native = NativeClass(method);
    return native ? native->CallString(method) : std::string();
}

void AmbrelBridgeAndroid::initWithConfig(const std::string& fileContent) {
    // The activity goes first, so that it is already in place when init receives the
    // configuration.
    CallStatic("setActivity", {Native::Activity{}});
    CallStatic("init", {fileContent});
}

void AmbrelBridgeAndroid::onResume() {
    CallStatic("onResume");
}

void AmbrelBridgeAndroid::onPause() {
    CallStatic("onPause");
}

void AmbrelBridgeAndroid::Log(const std::string& eventName, const std::optional<ParamMap>& paramMap) {
    // The ordered type keeps keys as inserted, whereas plain nlohmann::json would sort them by
    // name.
    nlohmann::ordered_json event;
    event["eventName"] = eventName;
    if (paramMap) {
        // Made an object explicitly, so that an empty map is sent as {}; a default value would be
        // null, which stands for no map at all.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *paramMap) {
            // A repeated key keeps its first place and takes the last value: b=1, a=2, b=3 is sent
            // as {"b":"3","a":"2"}.
            params[key] = value;
        }
        event["params"] = std::move(params);
    } else {
        event["params"] = nullptr;
    }
    // Invalid UTF-8 in a parameter is replaced rather than failing the whole event.
    CallStatic("log", {event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)});
}

StaticInfo AmbrelBridgeAndroid::GetStaticInfo() {
    return StaticInfo::fromJson(CallStaticString("getStaticInfo"));
}

bool AmbrelBridgeAndroid::HasInterstitial() {
    return CallStaticBool("hasInterstitial");
}

void AmbrelBridgeAndroid::ShowInterstitial(const std::string& adEntry) {
    CallStatic("showInterstitial", {adEntry});
}

bool AmbrelBridgeAndroid::HasReward() {
    return CallStaticBool("hasReward");
}

void AmbrelBridgeAndroid::ShowReward(const std::string& adEntry) {
    CallStatic("showReward", {adEntry});
}

void AmbrelBridgeAndroid::ShowOrReShowBanner(BannerPos pos) {
    // The enum's number is what the native side receives, so renumbering BannerPos changes the
    // meaning of this call.
    CallStatic("showOrReShowBanner", {static_cast<int32_t>(pos)});
}

void AmbrelBridgeAndroid::HideBanner() {
    CallStatic("hideBanner");
}

void AmbrelBridgeAndroid::RemoveBanner() {
    CallStatic("removeBanner");
}

std::map<std::string, std::string> AmbrelBridgeAndroid::GetLoadingStatusSummary() {
    std::map<std::string, std::string> summary;
    auto object = Detail::ParseObject(CallStaticString("getLoadingStatusSummary"), "loading status summary");
    if (!object) {
        return summary;
    }
    for (const auto& [key, value] : object->items()) {
        // A string is taken without its quotes, other values as their JSON text: "ready" gives
        // ready, 3 gives 3, and a nested object gives its compact JSON.
        summary[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return summary;
}

// --- Account and payment ---

template <class Success>
void AmbrelBridgeAndroid::CallWaiting(const char* method, const Native::NativeArgs& args,
                                      AccountCallbacks::Slot<Success>& slot, Success success,
                                      AccountCallbacks::Fail fail) {
    auto native = NativeClass(method);
    if (!native) {
        // No answer can come, so an earlier call's callbacks are dropped as well, uncalled.
        // Clearing comes before fail, which runs inside this call, so that anything fail puts in
        // the slot is not wiped afterwards.
        slot = {};
        if (fail) {
            fail(AccountError{AccountError::kNoNative, "no native class"});
        }
        return;
    }
    // Filled before the native call, so that an answer arriving while Call is still running finds
    // its callbacks. Those of an earlier call still waiting are replaced without being told.
    slot = {std::move(success), std::move(fail)};
    native->Call(method, args);
}

bool AmbrelBridgeAndroid::IsLogin() {
    return CallStaticBool("isLogin");
}

std::string AmbrelBridgeAndroid::GetAccountId() {
    return CallStaticString("getAccountId");
}

void AmbrelBridgeAndroid::Logout() {
    CallStatic("logout");
}

void AmbrelBridgeAndroid::AutoLogin(AccountCallbacks::LoginSuccess success, AccountCallbacks::Fail fail) {
    // Shares its slot with Login, so whichever of the two starts last receives the next login
    // answer.
    CallWaiting("autoLogin", {}, AccountCallbacks::Instance().login, std::move(success), std::move(fail));
}

void AmbrelBridgeAndroid::CheckLogin(bool withPurchases, AccountCallbacks::LoginCheckSuccess success,
                                     AccountCallbacks::Fail fail,
                                     AccountCallbacks::PurchasesCallback purchases) {
    // The purchases callback is stored apart from the loginCheck pair, and before CallWaiting, so
    // that it is in place when the native call starts. Without a native class it is left alone,
    // and CallWaiting reports the failure. The test uses NativeClasses::Find directly to avoid a
    // second error line from NativeClass.
    AccountCallbacks& callbacks = AccountCallbacks::Instance();
    // Without the flag no list is coming, and an earlier call's wish for one is kept.
    if (withPurchases && NativeClasses::Find(className())) {
        callbacks.unconsumedPurchases = std::move(purchases);
    }
    CallWaiting("checkLogin", {int32_t{withPurchases ? 1 : 0}}, callbacks.loginCheck, std::move(success),
                std::move(fail));
}

void AmbrelBridgeAndroid::Login(LoginType type, AccountCallbacks::LoginSuccess success,
                                AccountCallbacks::Fail fail) {
    CallWaiting("login", {static_cast<int32_t>(type)}, AccountCallbacks::Instance().login, std::move(success),
                std::move(fail));
}

void AmbrelBridgeAndroid::Bind(LoginType type, AccountCallbacks::BindSuccess success,
                               AccountCallbacks::Fail fail) {
    CallWaiting("bind", {static_cast<int32_t>(type)}, AccountCallbacks::Instance().bind, std::move(success),
                std::move(fail));
}

void AmbrelBridgeAndroid::Unbind(LoginType type, AccountCallbacks::BindSuccess success,
                                 AccountCallbacks::Fail fail) {
    // Bind and Unbind have separate slots, so one of each can wait at the same time.
    CallWaiting("unbind", {static_cast<int32_t>(type)}, AccountCallbacks::Instance().unbind,
                std::move(success), std::move(fail));
}

void AmbrelBridgeAndroid::GetUserInfo(AccountCallbacks::UserInfoSuccess success,
                                      AccountCallbacks::Fail fail) {
    CallWaiting("getUserInfo", {}, AccountCallbacks::Instance().userInfo, std::move(success),
                std::move(fail));
}

std::vector<ShopItem> AmbrelBridgeAndroid::GetShopItems() {
    std::string text = CallStaticString("getShopItems");
    // An empty text is an ordinary "no products" and is not logged; only a text that fails to read
    // earns the warning, which leaves the text itself out.
    if (text.empty()) {
        return {};
    }
    auto items = ShopItem::ListFromJson(text);
    if (!items) {
        Core::Log::Warning("Ambrel: getShopItems gave an unreadable answer");
        return {};
    }
    // Moved because *items is an lvalue: returning it plainly would copy the whole list.
    return std::move(*items);
}

void AmbrelBridgeAndroid::GetShopItemsAsync(AccountCallbacks::ShopItemsSuccess success,
                                            AccountCallbacks::Fail fail) {
    CallWaiting("getShopItemsAsync", {}, AccountCallbacks::Instance().shopItems, std::move(success),
                std::move(fail));
}

void AmbrelBridgeAndroid::Pay(const std::string& itemId, AccountCallbacks::PaySuccess success,
                              AccountCallbacks::Fail fail) {
    CallWaiting("pay", {itemId}, AccountCallbacks::Instance().pay, std::move(success), std::move(fail));
}

void AmbrelBridgeAndroid::PayWithoutConsume(const std::string& itemId, AccountCallbacks::PaySuccess success,
                                            AccountCallbacks::Fail fail) {
    // Uses the same slot as Pay, so only one purchase of either kind can be waiting; a second
    // replaces the callbacks of the first.
    CallWaiting("payWithoutConsume", {itemId}, AccountCallbacks::Instance().pay, std::move(success),
                std::move(fail));
}

void AmbrelBridgeAndroid::ConsumeOrder(const std::string& orderId, AccountCallbacks::ConsumeSuccess success,
                                       AccountCallbacks::Fail fail) {
    CallWaiting("consumeOrder", {orderId}, AccountCallbacks::Instance().consume, std::move(success),
                std::move(fail));
}

}  // namespace AmbrelNS
