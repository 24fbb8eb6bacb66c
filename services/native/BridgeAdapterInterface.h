/*
 * Joins the two directions of ad traffic in one object. Requests pass straight to the bridge and
 * keep no state here, while the listeners for the answers are held as weak pointers and handed out
 * on demand. AmbrelCallback asks for them through the getters when a native message arrives.
 */
#pragma once

#include "services/native/AdapterInterface.h"
#include "services/native/AmbrelBridge.h"

namespace AmbrelNS {

// The adapter over a platform bridge: ad operations go to the bridge's operation of the same name.
class BridgeAdapterInterface : public AdapterInterface {
public:
    // bridge must outlive the adapter.
    explicit BridgeAdapterInterface(AmbrelBridge& bridge) : bridge_(bridge) {}

    // The adapter does not keep the listener alive: its owner must hold a shared_ptr for as long
    // as it wants callbacks. An empty weak_ptr clears the listener.
    void SetRewardedVideoListener(std::weak_ptr<AmbrelRewardedVideoListener> listener) override {
        rewardedVideo_ = std::move(listener);
    }
    void SetInterstitialListener(std::weak_ptr<AmbrelInterstitialAdListener> listener) override {
        interstitial_ = std::move(listener);
    }
    void SetBannerListener(std::weak_ptr<AmbrelBannerAdListener> listener) override {
        banner_ = std::move(listener);
    }
    bool HasReward() override { return bridge_.HasReward(); }
    void ShowReward(const std::string& adEntry) override { bridge_.ShowReward(adEntry); }
    bool HasInterstitial() override { return bridge_.HasInterstitial(); }
    void ShowInterstitial(const std::string& adEntry) override { bridge_.ShowInterstitial(adEntry); }
    void ShowOrReShowBanner(BannerPos pos) override { bridge_.ShowOrReShowBanner(pos); }
    void HideBanner() override { bridge_.HideBanner(); }
    void RemoveBanner() override { bridge_.RemoveBanner(); }
    std::map<std::string, std::string> GetLoadingStatusSummary() override {
        return bridge_.GetLoadingStatusSummary();
    }

    // Gives nullptr when no listener was set or its owner has released it, so callers must check.
    // A non-null result keeps the listener alive while the caller holds it.
    std::shared_ptr<AmbrelRewardedVideoListener> RewardedVideoListener() const override {
        return rewardedVideo_.lock();
    }
    std::shared_ptr<AmbrelInterstitialAdListener> InterstitialListener() const override {
        return interstitial_.lock();
    }
    std::shared_ptr<AmbrelBannerAdListener> BannerListener() const override { return banner_.lock(); }

    AmbrelBridge& bridge() const { return bridge_; }

private:
    // A reference, so the adapter stays tied to one bridge for its whole life.
    AmbrelBridge& bridge_;
    std::weak_ptr<AmbrelRewardedVideoListener> rewardedVideo_;
    std::weak_ptr<AmbrelInterstitialAdListener> interstitial_;
    std::weak_ptr<AmbrelBannerAdListener> banner_;
};

}  // namespace AmbrelNS
