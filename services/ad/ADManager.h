#pragma once
// The ad service over the native bridge. Its start puts the bridge component on an object "Ambrel" and
// installs itself as the bridge's rewarded-video, interstitial and banner listener; every native ad
// callback becomes one ADEvent on the bus (group "default"), carrying the latest requested placement
// of its kind. Main thread only. Made by the container (it must be owned by a std::shared_ptr).

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "framework/event/IEvent.h"
#include "platform/async/TaskScope.h"
#include "services/ad/ADStatus.h"
#include "services/ad/IAD.h"
#include "services/ad/IADInternal.h"
#include "services/native/AmbrelBannerAdListener.h"
#include "services/native/AmbrelInterstitialAdListener.h"
#include "services/native/AmbrelRewardedVideoListener.h"
#include "services/native/AttributionInfo.h"

namespace App {
class Container;
}

namespace Norvik::SDK::AD {

class ADManager : public IAD,
                  public IADInternal,
                  public AmbrelNS::AmbrelRewardedVideoListener,
                  public AmbrelNS::AmbrelInterstitialAdListener,
                  public AmbrelNS::AmbrelBannerAdListener,
                  public std::enable_shared_from_this<ADManager> {
public:
    // services must outlive the manager; IEvent is taken from it at start.
    explicit ADManager(App::Container& services);

    // IAD
    bool IsRewardReady() override;
    bool IsInterstitialReady() override;
    Async::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon) override;
    bool ShowInterstitialAD(const std::string& placeId) override;
    Async::Task<bool> ShowRewardAd(std::string placeId, bool useCoupon, std::any message) override;
    bool ShowInterstitialAD(const std::string& placeId, std::any message) override;
    Async::Task<bool> ShowInterstitialADAsync(std::string placeId, float interval, float time) override;
    Async::Task<bool> ShowInterstitialADAsync(std::string placeId, std::any message, float interval,
                                              float time) override;
    void ShowWakeup(const std::string& placeId) override;
    void ShowBannerAD() override;
    void HideBannerAD() override;

    // Complete with true at once and show nothing.
    Async::Task<bool> ShowRewardAdAsync(std::string placeId, bool useCoupon, float interval, float time);
    Async::Task<bool> ShowRewardAdAsync(std::string placeId, bool useCoupon, std::any message, float interval,
                                        float time);

    // IADInternal
    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;

    // Native callbacks
    void onRewardedVideoAdPlayStart(const std::string& unitId,
                                    const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                   const std::string& message) override;
    void onRewardedVideoAdPlayClosed(const std::string& unitId,
                                     const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onRewardedVideoAdPlayClicked(const std::string& unitId,
                                      const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onReward(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onInterstitialAdShow(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onInterstitialAdClose(const std::string& unitId,
                               const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onInterstitialAdClick(const std::string& unitId,
                               const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onAdImpress(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) override;
    void onAdClick(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) override;

private:
    static Async::Task<bool> RewardRoutine(ADManager* self, std::string placeId);
    static Async::Task<bool> InterstitialRoutine(std::shared_ptr<ADManager> self, std::string placeId,
                                                 std::any message, float interval, float time);
    static void AttritionInfoCallback(const AmbrelNS::AttributionInfo& info);

    void Raise(const std::string& placeId, const std::string& receivePlaceId, std::any message,
               ADStatus status, std::optional<AmbrelNS::CallbackInfo> callbackInfo, std::string code = {},
               std::string failMessage = {});
    void RaiseLoading(bool show);
    void RaiseRewarded(const std::string& unitId, ADStatus status,
                       const AmbrelNS::CallbackInfo& callbackInfo);
    void RaiseInterstitial(const std::string& unitId, ADStatus status,
                           const AmbrelNS::CallbackInfo& callbackInfo);

    App::Container& services_;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    bool _showWakeupStatus = false;
    std::string _currentRewardPlaceId;
    std::any _currentRewardMessage;
    std::string _currentInstPlaceId;
    std::any _currentInstMessage;
    // The rewarded ads' waits; they end with the service.
    Async::TaskScope _tasks;
};

}  // namespace Norvik::SDK::AD
