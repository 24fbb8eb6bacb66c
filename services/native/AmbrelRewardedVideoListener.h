/*
 * Interface through which the game hears about rewarded videos; AmbrelCallback calls it after
 * parsing the native message of the same name.
 */
#pragma once

#include <string>

#include "services/native/CallbackInfo.h"

namespace AmbrelNS {

// Receives the rewarded-video callbacks of the native side, on the main loop.
class AmbrelRewardedVideoListener {
public:
    virtual ~AmbrelRewardedVideoListener() = default;
    virtual void onRewardedVideoAdPlayStart(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    // Carries a code and a message in place of a CallbackInfo, so no network or placement is known
    // here.
    virtual void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                           const std::string& message) = 0;
    virtual void onRewardedVideoAdPlayClosed(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
    virtual void onRewardedVideoAdPlayClicked(const std::string& unitId,
                                              const CallbackInfo& callbackInfo) = 0;
    // Arrives as its own message, apart from the closing one; nothing here fixes their order.
    virtual void onReward(const std::string& unitId, const CallbackInfo& callbackInfo) = 0;
};

}  // namespace AmbrelNS
