#pragma once
// The native bridge component. The ad service puts it on an object "Ambrel" at boot. The first one
// becomes Ambrel::instance() and survives scene loads; any later one destroys its object at once.
// Before its first frame it adds the callback receiver under "NativeInternalObject", reads
// "AmbrelConfig.json" and hands the text to the native side; pause and resume are forwarded once that
// is done. Ad queries and shows go through AmbrelAd; attribution, analytics and device information
// through this component.

#include <optional>
#include <string>

#include "platform/core/LocalTime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "services/native/AmbrelBridge.h"
#include "services/native/AttributionHelper.h"
#include "services/native/StaticInfo.h"

namespace AmbrelNS {

class Ambrel : public Scene::Component {
public:
    static constexpr const char* SDK_VERSION = "native-v0.1.1";

    // The one bridge component, or nullptr before it is made and after it is gone.
    static Ambrel* instance() { return instance_.Get(); }

    // True once the native side was given its configuration.
    bool hasInit() const { return hasInit_; }

    // Replaces the attribution listener; it is called at once when an attribution is already held and
    // none was delivered yet (see AttributionHelper).
    void SetAttributionInfoListener(AttributionHelper::Listener listener);
    // The held attribution, or nullopt.
    std::optional<AttributionInfo> GetAttributionInfo() const;
    // One analytics event, "params" null.
    void Log(const std::string& eventName);
    // One analytics event with its parameters in the given order.
    void Log(const std::string& eventName, const ParamMap& paramMap);
    // The analytics event "pay_success" of a finished purchase, with "store", "transactionID",
    // "productID", "purchaseDate" ("yyyy-MM-dd HH:mm:ss" of the date as given), "currency", "priceString"
    // and "price" (shortest decimal text that reads back to the same value).
    void LogPaySuccess(const std::string& store, const std::string& transactionID,
                       const std::string& productID, const Core::LocalTime::DateParts& purchaseDate,
                       double price, const std::string& priceString, const std::string& currency);
    // Asks the native side each time.
    StaticInfo GetStaticInfo();

    // The configuration text, or nullopt when there is none: without text the bridge stays uninitialised.
    void RunAfterGetConfig(std::optional<std::string> text);

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Init();

    static inline Scene::Ref<Ambrel> instance_;
    bool hasInit_ = false;
};

}  // namespace AmbrelNS
