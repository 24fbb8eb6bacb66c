#pragma once
// The ad service: rewarded and interstitial ads and the banner, through the native bridge. Outcomes
// arrive later as ADEvent on the bus. Main thread only.

#include <any>
#include <string>

#include "platform/async/Task.h"

namespace Norvik::SDK::AD {

class IAD {
public:
    virtual ~IAD() = default;

    // A rewarded ad is loaded.
    virtual bool IsRewardReady() = 0;
    // An interstitial is loaded.
    virtual bool IsInterstitialReady() = 0;
    // As the form with a message, with none.
    virtual Async::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon) = 0;
    // As the form with a message, with none.
    virtual bool ShowInterstitialAD(const std::string& placeId) = 0;
    // Starts at once (the placement is recorded and a coupon pays before this returns); the service runs
    // the wait and the show itself, so the task may be awaited or dropped. True when the ad was shown or
    // paid by coupon; false when none was ready within 3 s. The ad-loading cover is shown while waiting.
    virtual Async::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon, std::any message) = 0;
    // True when shown; otherwise raises NOREADY and returns false.
    virtual bool ShowInterstitialAD(const std::string& placeId, std::any message) = 0;
    // As the form with a message, with none.
    virtual Async::Task<bool> ShowInterstitialADAsync(std::string placeId, float interval, float time) = 0;
    // Tries at once, then every interval seconds (game time) while time lasts; true once one was shown.
    // Starts at once, like ShowRewardAd. An interval of 0 or less gives one try.
    virtual Async::Task<bool> ShowInterstitialADAsync(std::string placeId, std::any message, float interval,
                                                      float time) = 0;
    // Shows an interstitial on every second call while one is ready.
    virtual void ShowWakeup(const std::string& placeId) = 0;
    // Shows or re-shows the banner at the bottom.
    virtual void ShowBannerAD() = 0;
    virtual void HideBannerAD() = 0;
};

}  // namespace Norvik::SDK::AD
