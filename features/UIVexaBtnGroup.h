#pragma once
// UIVexaBtnGroup: the HUD reward button bar, a behaviour hosted on the HUD template's "UIVexaBtnGroup"
// object. The HUD only holds it; the bar runs on its own handlers. Here: the PayPal and Amazon balance
// buttons, shown once the redeem SDK is open, with their balances refreshed on every money event and
// coins flown to them when money is won; the road from a balance button to the wallet countdown, the
// one-time cash-out or the shop; fragment flights; redeemed task rewards; and the one-time PayPal
// tutorial, which holds the board (LockReason::Tutorial) under a mask until the PayPal button is pressed.
// It also holds the entry buttons of the reward features (spin, daily sign-in, lottery, time gift, novice
// tasks): hidden until the redeem SDK is open, the daily one until 60 s of uptime and the lottery one
// until its own delay (doubled in the first game ever), their badges bound to the red-point tree.
// Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/behaviour/CBehaviour.h"
#include "framework/event/IEvent.h"
#include "framework/ui/IUI.h"
#include "framework/widget/XLabel.h"
#include "game/interfaces/AnimType.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Event.h"

namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Scene {
class GameObject;
class Transform;
}

namespace Game {

class DailyComp;
class FlyGiftComp;
class GuideMask;
class IConfig;
class IRedPoint;
class IRedPointComp;
class IRewardAnim;
class ITask;
class LottoComp;
class NoviceTaskComp;
class SpinComp;
class TimeGiftComp;
struct ShopEntity;

class UIVexaBtnGroup : public Casual::CBehaviour {
public:
    static constexpr const char* GuideMessage =
        "This is a real cashout game. You can redeem money in wallets.";

    // Bound from the host object's variables.
    XLabel* BtnAM = nullptr;
    XLabel* BtnPP = nullptr;
    // The entry buttons, attached at creation to the objects "_btnSpin", "_btnDaily", "_btnLotto",
    // "_btnTimeGift" and "_btnTask" (the game core's templates name only their own types).
    SpinComp* BtnSpin = nullptr;
    DailyComp* BtnDaily = nullptr;
    LottoComp* BtnLotto = nullptr;
    TimeGiftComp* BtnTimeGift = nullptr;
    NoviceTaskComp* BtnTask = nullptr;

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void OnEnable() override;
    void DoStart() override;
    void OnDisable() override;
    void DoDestroy() override;

    // Whether the PayPal tutorial mask is up.
    bool GuideShown() const;

    Async::Task<> OnPPClick();
    Async::Task<> OnAMClick();
    Async::Task<> OnTaskClick();
    Async::Task<> OnSpinClick();
    Async::Task<> OnDailyClick();
    Async::Task<> OnLottoClick();
    // Nothing: the time-gift button opens its screen itself.
    Async::Task<> OnTimeGiftClick();

    // The daily button shown exactly when the SDK is open and the app has run 60 s; returns that.
    bool CheckShowDaily();
    // The lottery button once the SDK is open and its delay has passed, popping in when it was hidden;
    // hidden otherwise. Returns whether it is admitted.
    bool CheckLotto();
    // Seconds of uptime before the lottery button may show: twice the daily delay in the first game.
    float LottoDuration() const { return _lottoDuration; }
    // Whether the one-second interval of the button delays still runs.
    bool DelaysTicking() const { return _observablePerSec.IsActive(); }

    // For template bindings; nothing in the game calls these. The badge ones have no effect, as the
    // buttons' ChangeRedPoint: badges follow the red-point tree.
    void ShowLottoRedPoint(bool show);
    void ShowTimeGiftRedPoint(bool show);
    void ShowSpinRedPoint(bool show);
    void ShowDailyRedPoint(bool show);
    void ShowTaskRedPoint(bool show);
    // The coin sound "pp_fly".
    void OnRewardAnimStep(int index);
    // Kills the transform's tweens, then pulses it to 1.4 and back to 1, 0.05 s each (its id: the transform).
    void DoCurrencyTween(Scene::Transform& transform);

protected:
    // The tutorial spotlight and the rectangle it points at (the PayPal button).
    GuideMask* _guideMask = nullptr;
    Scene::GameObject* _guideTarget = nullptr;
    // The fly gift: attached at creation to the object "_flyGift".
    FlyGiftComp* _FlyGiftComp = nullptr;
    Scene::GameObject* _flyGift = nullptr;
    Scene::GameObject* _btnSpin = nullptr;
    Scene::GameObject* _btnDaily = nullptr;
    Scene::GameObject* _btnLotto = nullptr;
    Scene::GameObject* _btnTimeGift = nullptr;
    Scene::GameObject* _btnTask = nullptr;

private:
    void OnFxOpenHandler(const std::any& payload);
    void OnFxMoneyHandler(const std::any& payload);
    void OnCoinsHandler(const std::any& payload);
    void OnPaypalTutorialHandler(const std::any& payload);
    void OnRedeemItemHandler(const std::any& payload);
    void OnTaskHandler(const std::any& payload);
    // A positive "Tick" reward flies PayPal coins, as a PayPal win does.
    void OnResRewardHandler(const std::any& payload);
    void OnPerSecHandler(int64_t tick);
    void RegisterRedPoints();
    void RemoveRedPoints();
    void ShowTaskContent();
    // Opens a feature screen by name with the clock synced; the tip otherwise.
    Async::Task<> OpenFeature(std::string name);
    void ShowPPButtons();
    void ShowCurrencies();
    // Starts the fly gift's timer once the redeem SDK is open.
    void StartFlyGift();
    void ShowGuide();
    void HideGuide();
    // Whether coins may fly: no top screen is named, or the HUD is.
    bool TopIsHud() const;
    void FlyCoins(XLabel* button, Effect::AnimType type);
    // Opens the screen registered under name and awaits it; a screen that cannot open is logged.
    Async::Task<> Open(std::string name, Norvik::Extra::UI::Args args = {});
    // A shop screen with its currency as the one argument.
    Async::Task<> OpenShop(std::string name, std::string currency);
    // The wallet countdown while it runs (finish in UTC seconds), then the one-time cash-out, then the shop.
    Async::Task<> OpenAfterWallet(int64_t finish, bool cashoutUsed, std::string currency);
    // The tip "Server time loading failed!" when the clock is unsynced; then true.
    bool TipUnsynced();

    App::Container* _services = nullptr;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<IRewardAnim> _rewardAnim;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<ITask> _task;
    std::shared_ptr<IRedPoint> _redPoint;
    std::shared_ptr<ShopEntity> _shopEntity;
    // The one-second interval of the button delays, from enable until both delayed buttons are in.
    Core::Subscription _observablePerSec;
    float _lottoDuration = 0;
    bool _redPointsRegistered = false;
    // The keys and listeners registered with the red-point tree, in registration order.
    std::array<std::pair<std::string, IRedPointComp*>, 4> _redPointComps{};
    // Held while enabled.
    std::vector<Core::Subscription> _subscriptions;
    // Held from creation to destruction: a redeem may be accepted while the HUD is hidden.
    Core::Subscription _redeemItem;
    bool _locked = false;
};

// Hosts a new bar on the CComponent of object (the HUD's "UIVexaBtnGroup"); nothing without a host.
void AttachVexaBtnGroup(Scene::GameObject* object);

}  // namespace Game
