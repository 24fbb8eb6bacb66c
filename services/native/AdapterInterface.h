#pragma once
// The ad adapter: the ad listeners and the ad operations of the platform bridge.
// Listeners are held weakly: one that has gone away is simply not called.

#include <map>
#include <memory>
#include <string>

#include "services/native/AmbrelBannerAdListener.h"
#include "services/native/AmbrelInterstitialAdListener.h"
#include "services/native/AmbrelRewardedVideoListener.h"
#include "services/native/BannerPos.h"

namespace AmbrelNS {

class AdapterInterface {
public:
    virtual ~AdapterInterface() = default;

    // Each replaces the listener of its kind (an empty pointer clears it).
    virtual void SetRewardedVideoListener(std::weak_ptr<AmbrelRewardedVideoListener> listener) = 0;
    virtual void SetInterstitialListener(std::weak_ptr<AmbrelInterstitialAdListener> listener) = 0;
    virtual void SetBannerListener(std::weak_ptr<AmbrelBannerAdListener> listener) = 0;
    virtual bool HasReward() = 0;
    virtual void ShowReward(const std::string& adEntry) = 0;
    virtual bool HasInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& adEntry) = 0;
    virtual void ShowOrReShowBanner(BannerPos pos) = 0;
    virtual void HideBanner() = 0;
    virtual void RemoveBanner() = 0;
    virtual std::map<std::string, std::string> GetLoadingStatusSummary() = 0;

    // The listeners set, or nullptr when none is set or it has gone away.
    virtual std::shared_ptr<AmbrelRewardedVideoListener> RewardedVideoListener() const = 0;
    virtual std::shared_ptr<AmbrelInterstitialAdListener> InterstitialListener() const = 0;
    virtual std::shared_ptr<AmbrelBannerAdListener> BannerListener() const = 0;
};

}  // namespace AmbrelNS
