#pragma once
// The platform bridge: every operation the game makes of the native ad and attribution component.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/native/BannerPos.h"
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
};

}  // namespace AmbrelNS
