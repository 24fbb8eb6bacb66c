#pragma once
// The phone's native ad-mediation and attribution component, reached like a native class with static
// methods: a call names the method and passes its arguments; answers to asynchronous work arrive later
// as engine messages (Scene::Messages) to the object "NativeInternalObject", the method being the
// callback name and the argument its JSON text.
//
// Methods and argument forms:
//   "setActivity"(Activity)      "init"(config text)       "onResume"()          "onPause"()
//   "log"(JSON text {"eventName": name, "params": {text: text, ...} or null})
//   "getStaticInfo"() -> JSON text      "hasInterstitial"() -> bool    "showInterstitial"(adEntry text)
//   "hasReward"() -> bool               "showReward"(adEntry text)
//   "showOrReShowBanner"(position int: TOP 0, BOTTOM 1)    "hideBanner"()    "removeBanner"()
//   "getLoadingStatusSummary"() -> JSON object text, every value a text
// Misuse (an unknown method, a wrong argument form, asking a bool of a call that answers text) is logged
// and answers false / "" / nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Native {

/// The engine's current activity, handed to "setActivity". Headless, it carries nothing.
struct Activity {
    friend bool operator==(const Activity&, const Activity&) = default;
};

using NativeArg = std::variant<Activity, std::string, int32_t>;
using NativeArgs = std::vector<NativeArg>;

/// The object that receives the native side's callback messages.
inline constexpr const char* kCallbackObject = "NativeInternalObject";

class INativeComponent {
public:
    virtual ~INativeComponent() = default;

    /// A call without a result.
    virtual void Call(std::string_view method, const NativeArgs& args = {}) = 0;
    /// A call that answers a bool ("hasReward", "hasInterstitial").
    virtual bool CallBool(std::string_view method, const NativeArgs& args = {}) = 0;
    /// A call that answers a text ("getStaticInfo", "getLoadingStatusSummary").
    virtual std::string CallString(std::string_view method, const NativeArgs& args = {}) = 0;
};

}  // namespace Native
