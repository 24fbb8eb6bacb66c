#pragma once
// An ad service for screen tests: records the rewarded placements asked for and whether a coupon was
// offered; the test raises each ad's outcome itself.
#include <any>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "services/ad/IAD.h"

namespace TestSupport {

class FakeAD : public Norvik::SDK::AD::IAD {
public:
    bool IsRewardReady() override { return ready; }
    bool IsInterstitialReady() override { return false; }
    Async::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon) override {
        return ShowRewardAd(std::move(placeId), useCoupon, {});
    }
    bool ShowInterstitialAD(const std::string&) override { return false; }
    Async::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon, std::any) override {
        asked.push_back(placeId);
        coupons.push_back(useCoupon);
        co_return true;
    }
    bool ShowInterstitialAD(const std::string&, std::any) override { return false; }
    Async::Task<bool> ShowInterstitialADAsync(std::string, float, float) override { co_return false; }
    Async::Task<bool> ShowInterstitialADAsync(std::string, std::any, float, float) override { co_return false; }
    void ShowWakeup(const std::string&) override {}
    void ShowBannerAD() override {}
    void HideBannerAD() override {}

    bool ready = true;                // what IsRewardReady answers
    std::vector<std::string> asked;   // rewarded placements, in order
    std::vector<bool> coupons;        // for each, whether a coupon was offered
};

}  // namespace TestSupport
