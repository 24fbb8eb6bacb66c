/*
 * Ties the native ad and account side to the life of one scene component. Awake claims the shared
 * pointer, Start runs Init, and Init places the callback receiver before it asks for the
 * configuration text. RunAfterGetConfig passes that text to the factory's bridge and sets
 * hasInit_, which opens the way for pause and resume. The analytics calls and GetStaticInfo go
 * straight to the same bridge and do not look at hasInit_.
 */
#include "services/native/Ambrel.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/native/INativeComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/native/AmbrelBridgeFactory.h"
#include "services/native/AmbrelCallback.h"
#include "services/native/AmbrelConfig.h"

namespace AmbrelNS {

void Ambrel::Awake() {
    if (instance() != nullptr && instance() != this) {
        Scene::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    Scene::GameObject::DontDestroyOnLoad(gameObject());
}

void Ambrel::Start() {
    // Only the component that Awake registered may go on to Init; a duplicate stops here should
    // its Start still run, so it cannot configure the native side again.
    if (instance() != this) {
        return;
    }
    Init();
}

void Ambrel::OnDestroy() {
    // A duplicate passes through here too, and must not clear the pointer to the surviving
    // component.
    if (instance() == this) {
        instance_ = nullptr;
    }
}

void Ambrel::Init() {
    Scene::Transform* child = transform().FindChildByName(Native::kCallbackObject);
    Core::Log::Info("find NativeInternalObject");
    if (child == nullptr) {
        Core::Log::Info("add NativeInternalObject");
        child = &Scene::GameObject::Create(Native::kCallbackObject, &transform()).transform();
    }
    // Every component of the object gets each message: one receiver only, or callbacks would repeat.
    if (child->gameObject().GetComponent<AmbrelCallback>() == nullptr) {
        child->gameObject().AddComponent<AmbrelCallback>();
    }
    // The callback may run after this component is gone. It holds a Ref rather than a plain this,
    // and the text is dropped when Get gives nullptr.
    Scene::Ref<Ambrel> self(this);
    AmbrelConfig::GetConfig(*this, [self](std::optional<std::string> text) {
        if (Ambrel* bridge = self.Get()) {
            bridge->RunAfterGetConfig(std::move(text));
        }
    });
}

void Ambrel::RunAfterGetConfig(std::optional<std::string> text) {
    if (!text) {
        Core::Log::Warning("Ambrel fail to get any config from file or code");
        return;
    }
    AmbrelBridgeFactory::instance().initWithConfig(*text);
    hasInit_ = true;
}

void Ambrel::OnApplicationPause(bool paused) {
    // Until initWithConfig has been called the native side has neither activity nor configuration,
    // so a pause or resume before that is dropped, not kept for later.
    if (!hasInit_) {
        return;
    }
    if (paused) {
        AmbrelBridgeFactory::instance().onPause();
    } else {
        AmbrelBridgeFactory::instance().onResume();
    }
}

void Ambrel::SetAttributionInfoListener(AttributionHelper::Listener listener) {
    AttributionHelper::Instance().SetAttributionInfoListener(std::move(listener));
}

std::optional<AttributionInfo> Ambrel::GetAttributionInfo() const {
    return AttributionHelper::Instance().info();
}

void Ambrel::Log(const std::string& eventName) {
    AmbrelBridgeFactory::instance().Log(eventName, std::nullopt);
}

void Ambrel::Log(const std::string& eventName, const ParamMap& paramMap) {
    AmbrelBridgeFactory::instance().Log(eventName, paramMap);
}

void Ambrel::LogPaySuccess(const std::string& store, const std::string& transactionID,
                           const std::string& productID, const Core::LocalTime::DateParts& purchaseDate,
                           double price, const std::string& priceString, const std::string& currency) {
    char digits[32];
    // Shortest form, with a point as decimal mark in every locale: 0.99 gives "0.99". A double
    // needs at most 24 characters this way, so 32 are enough. No terminating null is written,
    // hence the string built from the two pointers.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, price);
    std::string priceText = ec == std::errc() ? std::string(digits, end) : std::string("0");
    Log("pay_success", ParamMap{
                           {"store", store},
                           {"transactionID", transactionID},
                           {"productID", productID},
                           {"purchaseDate", Core::LocalTime::FormatDate(purchaseDate, "yyyy-MM-dd HH:mm:ss")},
                           {"currency", currency},
                           {"priceString", priceString},
                           {"price", std::move(priceText)},
                       });
}

StaticInfo Ambrel::GetStaticInfo() {
    return AmbrelBridgeFactory::instance().GetStaticInfo();
}

}  // namespace AmbrelNS
