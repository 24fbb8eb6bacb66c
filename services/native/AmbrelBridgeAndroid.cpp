#include "services/native/AmbrelBridgeAndroid.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/native/NativeClasses.h"
#include "services/native/NativeJson.h"

namespace AmbrelNS {

namespace {

std::string& ClassNameSetting() {
    static std::string name = AmbrelBridgeAndroid::kDefaultClassName;
    return name;
}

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
    return native && native->CallBool(method);
}

std::string AmbrelBridgeAndroid::CallStaticString(const char* method) {
    auto native = NativeClass(method);
    return native ? native->CallString(method) : std::string();
}

void AmbrelBridgeAndroid::initWithConfig(const std::string& fileContent) {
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
    nlohmann::ordered_json event;
    event["eventName"] = eventName;
    if (paramMap) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *paramMap) {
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
        summary[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return summary;
}

}  // namespace AmbrelNS
