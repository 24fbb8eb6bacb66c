#pragma once

#include <string>

#include "services/native/CallbackInfo.h"

namespace AmbrelNS {

// Receives the interstitial callbacks of the native side, on the main loop.
class AmbrelInterstitialAdListener {
public:
    virtual ~AmbrelInterstitialAdListener() = default;
    virtual void onInterstitialAdShow(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onInterstitialAdClose(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onInterstitialAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
};

}  // namespace AmbrelNS
