#pragma once

#include <string>

#include "services/native/CallbackInfo.h"

namespace AmbrelNS {

// Receives the banner callbacks of the native side, on the main loop.
class AmbrelBannerAdListener {
public:
    virtual ~AmbrelBannerAdListener() = default;
    virtual void onAdImpress(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onAdClick(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
};

}  // namespace AmbrelNS
