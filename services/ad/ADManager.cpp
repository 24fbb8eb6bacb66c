/*
 * Passes the game's ad requests to AmbrelAd and turns the native callbacks into bus events. A show
 * call first records its placement and message, since the callbacks are tied to a request only
 * through these fields. Start has to come first: it fetches the bus, and without one events are
 * dropped. A rewarded request may wait for an ad inside _tasks, while an interstitial is tried at
 * once or retried by its own coroutine. Both kinds clear _showWakeupStatus when they show, which
 * makes the next ready ShowWakeup skip its turn.
 */
#include "services/ad/ADManager.h"

#include <algorithm>
#include <utility>

#include "framework/time/ExtraTime.h"
#include "platform/app/Container.h"
#include "platform/async/Completion.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/ad/ADEvent.h"
#include "services/ad/FXADLoading.h"
#include "services/native/Ambrel.h"
#include "services/native/AmbrelAd.h"
#include "services/native/AttributionHelper.h"

namespace Norvik::SDK::AD {

namespace {

// Counted in frame time, as RewardRoutine adds up DeltaTime: at 0.5 s a frame it gives up after
// six frames.
constexpr double kRewardWaitSeconds = 3.0;

// Longest wait between interstitial tries that still fits the clock's 32-bit milliseconds.
constexpr float kMaxIntervalSeconds = 2000000.f;

Async::Task<bool> Completed(bool value) {
    co_return value;
}

// Passes the routine's result or exception on to outcome, so a failure reaches whoever awaits the
// task from ShowRewardAd. The source is taken by value because this coroutine can outlive the call
// that made it.
Async::Task<> Deliver(Async::Task<bool> routine, Async::CompletionSource<bool> outcome) {
    try {
        outcome.TrySetResult(co_await std::move(routine));
    } catch (...) {
        outcome.TrySetException(std::current_exception());
    }
}

}  // namespace

ADManager::ADManager(App::Container& services) : services_(services) {}

// --- Lifecycle ---------------------------------------------------------------------------------------

Async::Task<std::optional<App::StartError>> ADManager::Start() {
    _showWakeupStatus = true;
    // Fetched before the listeners go in, so a callback finds a bus for its event.
    _event = services_.Resolve<Norvik::Extra::Event::IEvent>();
    if (Scene::SceneManager::Current() != nullptr) {
        // A second bridge object destroys itself; the first stays the bridge.
        Scene::GameObject::Create("Ambrel").AddComponent<AmbrelNS::Ambrel>();
    } else {
        // Only logged: the start goes on, installs the listeners and reports no error.
        Core::Log::Error("ADManager: no scene to put the native bridge in");
    }
    // The cash service replaces this listener when it starts right after.
    AmbrelNS::AttributionHelper::Instance().SetAttributionInfoListener(&ADManager::AttritionInfoCallback);
    AmbrelNS::AdapterInterface& adapter = AmbrelNS::AmbrelAd::instance();
    // The adapter gets weak pointers and so does not own the manager. They are empty unless a
    // shared_ptr already owns this object.
    adapter.SetRewardedVideoListener(weak_from_this());
    adapter.SetInterstitialListener(weak_from_this());
    adapter.SetBannerListener(weak_from_this());
    co_return std::nullopt;
}

void ADManager::Quit() {
    _showWakeupStatus = false;
}

void ADManager::AttritionInfoCallback(const AmbrelNS::AttributionInfo& info) {
    Core::Log::Info("get Attribution  " + info.ToJson());
}

// --- Readiness -----------------------------------------------------------------------------------------

bool ADManager::IsRewardReady() {
    return AmbrelNS::AmbrelAd::instance().HasReward();
}

bool ADManager::IsInterstitialReady() {
    return AmbrelNS::AmbrelAd::instance().HasInterstitial();
}

// --- Rewarded ------------------------------------------------------------------------------------------

Async::Task<bool> ADManager::ShowRewardAd(std::string placeId, bool useCoupon) {
    return ShowRewardAd(std::move(placeId), useCoupon, std::any());
}

Async::Task<bool> ADManager::ShowRewardAd(std::string placeId, bool useCoupon, std::any message) {
    _currentRewardPlaceId = placeId;
    _currentRewardMessage = std::move(message);
    if (useCoupon) {
        // A coupon involves no native ad, so the placement also fills the unit id. Listeners get
        // the same GIVEN as for a watched ad, and FXManager pays the pop whose unit id is placeId.
        Raise(placeId, placeId, _currentRewardMessage, ADStatus::GIVEN, std::nullopt);
        return Async::Start(Completed(true));
    }
    // Started here, so the cover and a ready ad's show happen before the caller goes on. The service
    // keeps the wait and the show itself: a caller that drops the task only stops listening.
    Async::CompletionSource<bool> outcome;
    _tasks.Start(Deliver(RewardRoutine(this, std::move(placeId)), outcome));
    return Async::Start(outcome.GetTask());
}

// Takes a plain pointer because it runs inside _tasks, a member of the manager. When time runs out
// it gives false and raises no ADEvent, so a pop waiting on this placement stays pending.
Async::Task<bool> ADManager::RewardRoutine(ADManager* self, std::string placeId) {
    bool ready = self->IsRewardReady();
    if (!ready) {
        self->RaiseLoading(true);
    }
    double elapsed = 0;
    while (!ready && elapsed < kRewardWaitSeconds) {
        co_await Async::NextFrame();
        if (Loop::MainLoop* loop = Loop::MainLoop::Current()) {
            elapsed += loop->DeltaTime();
        }
        // Checked after the time is added, so an ad that loads in the last frame still counts.
        ready = self->IsRewardReady();
    }
    // Raised on both outcomes, even if the cover was never asked for, and before the show so the
    // cover does not outlast the wait.
    self->RaiseLoading(false);
    if (!ready) {
        co_return false;
    }
    self->_showWakeupStatus = false;
    AmbrelNS::AmbrelAd::instance().ShowReward(placeId);
    co_return true;
}

Async::Task<bool> ADManager::ShowRewardAdAsync(std::string placeId, bool useCoupon, float interval,
                                               float time) {
    return ShowRewardAdAsync(std::move(placeId), useCoupon, std::any(), interval, time);
}

Async::Task<bool> ADManager::ShowRewardAdAsync(std::string, bool, std::any, float, float) {
    return Async::Start(Completed(true));
}

// --- Interstitial --------------------------------------------------------------------------------------

bool ADManager::ShowInterstitialAD(const std::string& placeId) {
    return ShowInterstitialAD(placeId, std::any());
}

bool ADManager::ShowInterstitialAD(const std::string& placeId, std::any message) {
    _currentInstPlaceId = placeId;
    _currentInstMessage = std::move(message);
    if (!IsInterstitialReady()) {
        Raise(placeId, placeId, _currentInstMessage, ADStatus::NOREADY, std::nullopt);
        return false;
    }
    _showWakeupStatus = false;
    AmbrelNS::AmbrelAd::instance().ShowInterstitial(placeId);
    return true;
}

Async::Task<bool> ADManager::ShowInterstitialADAsync(std::string placeId, float interval, float time) {
    return ShowInterstitialADAsync(std::move(placeId), std::any(), interval, time);
}

Async::Task<bool> ADManager::ShowInterstitialADAsync(std::string placeId, std::any message, float interval,
                                                     float time) {
    // The routine holds a shared_ptr, so the manager stays alive until the tries are over.
    return Async::Start(
        InterstitialRoutine(shared_from_this(), std::move(placeId), std::move(message), interval, time));
}

Async::Task<bool> ADManager::InterstitialRoutine(std::shared_ptr<ADManager> self, std::string placeId,
                                                 std::any message, float interval, float time) {
    while (true) {
        // The message is copied because a later try may need it again. Each failed try raises its
        // own NOREADY.
        if (self->ShowInterstitialAD(placeId, message)) {
            co_return true;
        }
        // Without a positive interval the time would never run out: one try is all.
        if (!(interval > 0)) {
            co_return false;
        }
        // The cap keeps the wait in range: 2,000,000 s is 2,000,000,000 ms, below the signed
        // 32-bit limit of 2,147,483,647.
        co_await Async::Delay(
            Norvik::Extra::Utils::ExtraTime::ToMilliseconds(std::min(interval, kMaxIntervalSeconds)));
        // With interval 2 and time 5, tries come at 0, 2 and 4 s; the third wait leaves -1 and the
        // answer is false. With time 4 they come at 0 and 2 s only, as a remainder of 0 also ends
        // it.
        time -= interval;
        if (!(time > 0)) {
            co_return false;
        }
    }
}

// With an ad ready each time and no other ad in between, the first call after Start shows, the
// second only sets the flag and the third shows. A call with nothing ready leaves the flag alone
// and raises no NOREADY.
void ADManager::ShowWakeup(const std::string& placeId) {
    if (!IsInterstitialReady()) {
        return;
    }
    if (_showWakeupStatus) {
        _showWakeupStatus = false;
        ShowInterstitialAD(placeId);
    } else {
        _showWakeupStatus = true;
    }
}

// --- Banner --------------------------------------------------------------------------------------------

void ADManager::ShowBannerAD() {
    AmbrelNS::AmbrelAd::instance().ShowOrReShowBanner(AmbrelNS::BannerPos::BOTTOM);
}

void ADManager::HideBannerAD() {
    AmbrelNS::AmbrelAd::instance().HideBanner();
}

// --- Native callbacks to events ------------------------------------------------------------------------

void ADManager::onRewardedVideoAdPlayStart(const std::string& unitId,
                                           const AmbrelNS::CallbackInfo& callbackInfo) {
    RaiseRewarded(unitId, ADStatus::OPEN, callbackInfo);
}

void ADManager::onRewardedVideoAdPlayFail(const std::string& unitId, const std::string& code,
                                          const std::string& message) {
    Raise(_currentRewardPlaceId, unitId, _currentRewardMessage, ADStatus::FAIL, std::nullopt, code, message);
}

void ADManager::onRewardedVideoAdPlayClosed(const std::string& unitId,
                                            const AmbrelNS::CallbackInfo& callbackInfo) {
    RaiseRewarded(unitId, ADStatus::CLOSE, callbackInfo);
}

void ADManager::onRewardedVideoAdPlayClicked(const std::string& unitId,
                                             const AmbrelNS::CallbackInfo& callbackInfo) {
    RaiseRewarded(unitId, ADStatus::CLICK, callbackInfo);
}

// The payout hangs on this event: FXManager collects on GIVEN but drops the pop on CLOSE.
void ADManager::onReward(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) {
    RaiseRewarded(unitId, ADStatus::GIVEN, callbackInfo);
}

void ADManager::onInterstitialAdShow(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) {
    RaiseInterstitial(unitId, ADStatus::SHOW, callbackInfo);
}

void ADManager::onInterstitialAdClose(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) {
    RaiseInterstitial(unitId, ADStatus::CLOSE, callbackInfo);
}

void ADManager::onInterstitialAdClick(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) {
    RaiseInterstitial(unitId, ADStatus::CLICK, callbackInfo);
}

// No placement is recorded for a banner, so its unit id fills both ids and the message is empty.
void ADManager::onAdImpress(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) {
    Raise(unitId, unitId, std::any(), ADStatus::SHOW, callbackInfo);
}

void ADManager::onAdClick(const std::string& unitId, const AmbrelNS::CallbackInfo& callbackInfo) {
    Raise(unitId, unitId, std::any(), ADStatus::CLICK, callbackInfo);
}

void ADManager::RaiseRewarded(const std::string& unitId, ADStatus status,
                              const AmbrelNS::CallbackInfo& callbackInfo) {
    Raise(_currentRewardPlaceId, unitId, _currentRewardMessage, status, callbackInfo);
}

void ADManager::RaiseInterstitial(const std::string& unitId, ADStatus status,
                                  const AmbrelNS::CallbackInfo& callbackInfo) {
    Raise(_currentInstPlaceId, unitId, _currentInstMessage, status, callbackInfo);
}

void ADManager::Raise(const std::string& placeId, const std::string& receivePlaceId, std::any message,
                      ADStatus status, std::optional<AmbrelNS::CallbackInfo> callbackInfo, std::string code,
                      std::string failMessage) {
    // A coupon used before Start also ends here: its event is lost, not queued.
    if (!_event) {
        Core::Log::Warning("ADManager: not started; ad event " + std::to_string(static_cast<int>(status)) +
                           " for " + placeId + " dropped");
        return;
    }
    _event->Call<ADEvent>(ADEvent(placeId, receivePlaceId, std::move(message), status,
                                  std::move(callbackInfo), std::move(code), std::move(failMessage)));
}

void ADManager::RaiseLoading(bool show) {
    if (!_event) {
        return;
    }
    _event->Call<FXADLoading>(FXADLoading{show});
}

}  // namespace Norvik::SDK::AD
