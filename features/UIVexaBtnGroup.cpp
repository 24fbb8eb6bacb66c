/*
 * Drives the HUD's reward bar, turning money, task and SDK events into button states, balance
 * texts and coin flights. Waking attaches the entry widgets and click listeners, enabling
 * subscribes the event handlers and starts a one-second tick, and starting settles the first
 * state. Visibility follows the redeem SDK's readiness plus uptime delays, which the tick tests
 * again until both delayed buttons are admitted. Balance and feature clicks pass a clock check
 * before a screen is opened by name. Disabling drops the tick and the handlers, while destroying
 * also gives back the badges and the tutorial's board lock.
 */
#include "features/UIVexaBtnGroup.h"

#include "features/entry/DailyComp.h"
#include "features/entry/LottoComp.h"
#include "features/entry/SpinComp.h"
#include "features/flygift/FlyGiftComp.h"
#include "features/task/NoviceTaskComp.h"
#include "features/timegift/TimeGiftComp.h"
#include "game/ui/widget/GuideMask.h"

#include <algorithm>
#include <utility>

#include "framework/behaviour/CComponent.h"
#include "framework/audio/IAudio.h"
#include "framework/behaviour/CComponentExtend.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/util/GameEx.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"
#include "game/data/TbRedPoint.h"
#include "game/data/VexaGamingEntity.h"
#include "game/event/ECoins.h"
#include "game/event/EPaypalTutorial.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventToUIResReward.h"
#include "game/event/ETask.h"
#include "game/event/EventTipMessage.h"
#include "game/interfaces/IRedPoint.h"
#include "game/interfaces/IRedPointComp.h"
#include "game/interfaces/IRewardAnim.h"
#include "game/interfaces/IStage.h"
#include "game/interfaces/ITask.h"
#include "game/interfaces/ITouch.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/rx/Interval.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/IFX.h"
#include "services/vexa/VexaApi.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

namespace {

constexpr const char* kTopHud = "GameUI";
// Uptime before the daily button shows, in seconds.
constexpr double kDailyDelay = 60;

template <class T>
std::shared_ptr<T> Optional(App::Container& services) {
    return services.TryResolve<T>();
}

// Adds a T to the object with its parts bound by bind before it wakes; the object keeps its active state.
template <class T, class Bind>
T* AttachEntry(Scene::GameObject* object, Bind bind) {
    // An unbound template object gives a null entry, which the rest of the bar treats as a button
    // that does not exist.
    if (object == nullptr) {
        return nullptr;
    }
    const bool active = object->activeSelf();
    // On an active object the component would wake inside AddComponent, before bind had set its
    // parts. Restoring the saved state afterwards lets it wake with them in place.
    object->SetActive(false);
    T* entry = object->AddComponent<T>();
    bind(*entry);
    object->SetActive(active);
    return entry;
}

// A template because the entry buttons have different types; a null button is skipped.
template <class Button>
void ChangeRedPointOf(Button* button, bool show) {
    if (button != nullptr) {
        button->ChangeRedPoint(show);
    }
}

// Seconds since the app started (real time).
double Uptime() {
    const Loop::MainLoop* loop = Loop::MainLoop::Current();
    // Without a main loop the uptime is 0, so the daily delay never counts as passed, while a
    // lottery delay of 0 does.
    return loop != nullptr ? loop->RealTime() : 0;
}

}  // namespace

void UIVexaBtnGroup::BindFields(Casual::FieldBinder& b) {
    CBehaviour::BindFields(b);
    b.Field("BtnAM", BtnAM);
    b.Field("BtnPP", BtnPP);
    b.Field("_guideMask", _guideMask, Casual::FieldAccess::Protected);
    b.Field("_guideTarget", _guideTarget, Casual::FieldAccess::Protected);
    b.Field("_flyGift", _flyGift, Casual::FieldAccess::Protected);
    b.Field("_btnSpin", _btnSpin, Casual::FieldAccess::Protected);
    b.Field("_btnDaily", _btnDaily, Casual::FieldAccess::Protected);
    b.Field("_btnLotto", _btnLotto, Casual::FieldAccess::Protected);
    b.Field("_btnTimeGift", _btnTimeGift, Casual::FieldAccess::Protected);
    b.Field("_btnTask", _btnTask, Casual::FieldAccess::Protected);
}

void UIVexaBtnGroup::Inject(App::Container& services) {
    CBehaviour::Inject(services);
    // Kept so that ShowGuide and HideGuide can look up the stage when they need it. HideGuide may
    // run from DoDestroy, so the container has to outlive the bar.
    _services = &services;
    _fx = Optional<Norvik::SDK::FX::IFX>(services);
    _event = Optional<Norvik::Extra::Event::IEvent>(services);
    _ui = Optional<Norvik::Extra::UI::IUI>(services);
    _entity = Optional<Norvik::Extra::Persist::IEntity>(services);
    _config = Optional<IConfig>(services);
    _rewardAnim = Optional<IRewardAnim>(services);
    _audio = Optional<Norvik::Extra::Audio::IAudio>(services);
    _task = Optional<ITask>(services);
    _redPoint = Optional<IRedPoint>(services);
}

void UIVexaBtnGroup::DoAwake() {
    _FlyGiftComp = AttachFlyGift(_flyGift);
    // The entries must exist before the listeners below are added and before DoStart hands them to
    // the red-point tree.
    BtnSpin = AttachEntry<SpinComp>(_btnSpin, [](SpinComp& c) { c.UseChildren("Wheel"); });
    BtnDaily = AttachEntry<DailyComp>(_btnDaily, [](DailyComp& c) { c.UseChildren(""); });
    BtnLotto = AttachEntry<LottoComp>(_btnLotto, [](LottoComp& c) { c.UseChildren(""); });
    BtnTimeGift = AttachEntry<TimeGiftComp>(_btnTimeGift, [](TimeGiftComp& c) { c.UseChildren(); });
    BtnTask = AttachEntry<NoviceTaskComp>(_btnTask, [](NoviceTaskComp& c) { c.UseChildren(); });
    if (BtnPP != nullptr) {
        // The click runs as a task of this behaviour, because opening a screen is awaited.
        BtnPP->AddListener([this] { Tasks().Start(OnPPClick()); });
    }
    if (BtnAM != nullptr) {
        BtnAM->AddListener([this] { Tasks().Start(OnAMClick()); });
    }
    if (BtnDaily != nullptr) {
        // Hidden at once, so the daily button does not show before CheckShowDaily has decided.
        BtnDaily->ChangeState(false);
        BtnDaily->AddListener([this] { Tasks().Start(OnDailyClick()); });
    }
    if (BtnSpin != nullptr) {
        BtnSpin->AddListener([this] { Tasks().Start(OnSpinClick()); });
    }
    if (BtnTask != nullptr) {
        BtnTask->AddListener([this] { Tasks().Start(OnTaskClick()); });
    }
    if (BtnLotto != nullptr) {
        BtnLotto->AddListener([this] { Tasks().Start(OnLottoClick()); });
    }
    if (BtnTimeGift != nullptr) {
        BtnTimeGift->AddListener([this] { Tasks().Start(OnTimeGiftClick()); });
    }
    if (_event) {
        _redeemItem = _event->Register<Events::EventRedeemOneItem>(
            [this](const std::any& payload) { OnRedeemItemHandler(payload); });
    }
}

void UIVexaBtnGroup::OnEnable() {
    // The test keeps a repeated enable from stacking a second interval. If the tick has already
    // ended itself, a later enable starts it again, and it ends once more on the first tick that
    // admits both buttons.
    if (!_observablePerSec.IsActive()) {
        _observablePerSec = Rx::Interval(1000, [this](int64_t tick) { OnPerSecHandler(tick); });
    }
    // An empty list means nothing is subscribed yet; OnDisable empties it, so each handler is
    // registered once per enabled spell.
    if (_event && _subscriptions.empty()) {
        using Handler = void (UIVexaBtnGroup::*)(const std::any&);
        const std::pair<std::string, Handler> handlers[] = {
            {Norvik::Extra::Event::EventNameOf<Norvik::SDK::FX::FXOpen>(), &UIVexaBtnGroup::OnFxOpenHandler},
            {Norvik::Extra::Event::EventNameOf<Norvik::SDK::FX::FXMoney>(), &UIVexaBtnGroup::OnFxMoneyHandler},
            {Events::EventToUIResReward::EventName, &UIVexaBtnGroup::OnResRewardHandler},
            {Norvik::Extra::Event::EventNameOf<ETask>(), &UIVexaBtnGroup::OnTaskHandler},
            {Norvik::Extra::Event::EventNameOf<EPaypalTutorial>(), &UIVexaBtnGroup::OnPaypalTutorialHandler},
            // With the others, so fragment flights come back after the HUD was hidden and shown again.
            {Norvik::Extra::Event::EventNameOf<Events::ECoins>(), &UIVexaBtnGroup::OnCoinsHandler},
        };
        for (const auto& [name, handler] : handlers) {
            // The lambda copies the handler pointer, since the array it comes from is gone when
            // OnEnable returns. It also captures this, so the subscriptions must not outlive the
            // bar.
            _subscriptions.push_back(_event->RegisterNamed(
                name, std::string(App::kDefaultGroup),
                [this, handler](const std::any& payload) { (this->*handler)(payload); }));
        }
    }
    // Fetched again at each enable. While it is null, the balance clicks open no screen and the
    // tutorial event is ignored.
    _shopEntity = _entity ? _entity->Get<ShopEntity>() : nullptr;
}

// Undoes only what OnEnable starts, so the two can alternate as the HUD hides and shows; the
// redeem subscription stays in place.
void UIVexaBtnGroup::OnDisable() {
    _observablePerSec.Reset();
    _subscriptions.clear();
}

void UIVexaBtnGroup::DoStart() {
    auto gaming = _entity ? _entity->Get<VexaGamingEntity>() : nullptr;
    // The flag is cleared as soon as it is read, so the lottery delay is set for one start only.
    // On later starts _lottoDuration stays 0 and the SDK's readiness alone decides.
    if (gaming && gaming->FirstGame) {
        gaming->SetFirstGame(false);
        const int32_t delay = _config && _config->Global() ? _config->Global()->DailyBtnDelayDur() : 0;
        // A configured delay of 60 makes the lottery wait for 120 s of uptime; without a
        // configuration the delay is 0.
        _lottoDuration = 2.f * static_cast<float>(delay);
    }
    CheckShowDaily();
    CheckLotto();
    ShowPPButtons();
    ShowCurrencies();
    StartFlyGift();
    RegisterRedPoints();
    // Has to follow ShowPPButtons, which sets the task button from the SDK state alone. This call
    // then hides it when the tasks are over or there is no task service.
    ShowTaskContent();
    if (_guideMask != nullptr) {
        _guideMask->Init();
    }
}

void UIVexaBtnGroup::DoDestroy() {
    RemoveRedPoints();
    _observablePerSec.Reset();
    _subscriptions.clear();
    _redeemItem.Reset();
    // A bar that goes while its tutorial is up must not leave the board held.
    if (_locked) {
        HideGuide();
    }
}

bool UIVexaBtnGroup::GuideShown() const {
    return _guideMask != nullptr && _guideMask->gameObject().activeSelf();
}

void UIVexaBtnGroup::OnFxOpenHandler(const std::any& payload) {
    const auto* open = std::any_cast<Norvik::SDK::FX::FXOpen>(&payload);
    // A payload of another type gives a null cast and is dropped, as is an event saying that the
    // SDK is not open.
    if (open == nullptr || !open->Open()) {
        return;
    }
    CheckShowDaily();
    StartFlyGift();
    ShowPPButtons();
    ShowCurrencies();
    CheckLotto();
}

bool UIVexaBtnGroup::CheckShowDaily() {
    const bool show = _fx && _fx->FxReady() && Uptime() >= kDailyDelay;
    if (BtnDaily != nullptr) {
        BtnDaily->ChangeState(show);
    }
    // The answer does not depend on the button being there, so the tick can still finish when the
    // template has none. CheckLotto does the same.
    return show;
}

bool UIVexaBtnGroup::CheckLotto() {
    const bool admitted = _fx && _fx->FxReady() && Uptime() >= static_cast<double>(_lottoDuration);
    if (BtnLotto == nullptr) {
        return admitted;
    }
    Scene::GameObject& button = BtnLotto->gameObject();
    if (!admitted) {
        // Only a button that is showing needs hiding, so repeated ticks during the delay leave a
        // hidden one alone.
        if (button.activeSelf()) {
            BtnLotto->ChangeState(false);
        }
        return false;
    }
    // Already showing: returning here keeps the pop from starting over on each call.
    if (button.activeSelf()) {
        return true;
    }
    Scene::Transform& t = button.transform();
    // Shrunk to nothing while still hidden, so it does not flash at full size when ChangeState
    // shows it below. It then grows to 1.2 in 0.2 s and settles at 1 in another 0.2 s.
    t.SetLocalScale({0, 0, 0});
    Tween::Sequence pop = Tween::NewSequence();
    pop.Append(Tween::Scale(t, 1.2f, 0.2f));
    pop.Append(Tween::Scale(t, 1.f, 0.2f));
    // Ties the tween to the button's object, so it does not go on scaling a destroyed one.
    pop.SetLink(button);
    BtnLotto->ChangeState(true);
    return true;
}

void UIVexaBtnGroup::OnPerSecHandler(int64_t /*tick*/) {
    // The lottery rule runs only on ticks that admit the daily button.
    if (CheckShowDaily() && CheckLotto()) {
        // Both delayed buttons are in, so the interval stops itself and DelaysTicking is false
        // until the next enable.
        _observablePerSec.Reset();
    }
}

void UIVexaBtnGroup::OnTaskHandler(const std::any& payload) {
    // The payload serves only as a type check; the button's state is read from the task service.
    if (std::any_cast<ETask>(&payload) == nullptr) {
        return;
    }
    ShowTaskContent();
}

void UIVexaBtnGroup::ShowTaskContent() {
    if (BtnTask != nullptr) {
        BtnTask->ChangeState(_task && !_task->TaskDisappear() && _fx && _fx->FxReady());
    }
}

void UIVexaBtnGroup::RegisterRedPoints() {
    const cfg::Game::TbRedPoint* table = _redPoint ? _redPoint->RedPointTable() : nullptr;
    // Without a table there are no keys to register under. The flag keeps a second call from
    // registering the same listeners twice.
    if (table == nullptr || _redPointsRegistered) {
        return;
    }
    _redPointsRegistered = true;
    // The same pointers go back to RemoveRedPoints, so no button is touched once it may be gone.
    _redPointComps = {{{table->Lotto(), BtnLotto},
                       {table->Daily(), BtnDaily},
                       {table->Timegift(), BtnTimeGift},
                       {table->Spin(), BtnSpin}}};
    for (const auto& [key, comp] : _redPointComps) {
        // A missing button keeps its place in the array as null, and RemoveRedPoints skips it in
        // the same way.
        if (comp != nullptr) {
            _redPoint->RegisterRedPoint(key, comp);
        }
    }
}

void UIVexaBtnGroup::RemoveRedPoints() {
    if (!_redPointsRegistered || !_redPoint) {
        return;
    }
    // Cleared so that a second removal does nothing and a later RegisterRedPoints may fill the
    // array anew.
    _redPointsRegistered = false;
    for (const auto& [key, comp] : _redPointComps) {
        if (comp != nullptr) {
            _redPoint->RemoveRedPoint(key, comp);
        }
    }
}

void UIVexaBtnGroup::StartFlyGift() {
    // Asked at start and again when the SDK opens, so the gift starts whether the SDK was ready
    // before the bar or only later.
    if (_fx && _fx->FxReady() && _FlyGiftComp != nullptr) {
        _FlyGiftComp->FlyGiftStart();
    }
}

bool UIVexaBtnGroup::TopIsHud() const {
    // Answering no without the animation service also covers FlyCoins, which uses _rewardAnim
    // untested: both of its callers ask here first.
    if (!_rewardAnim) {
        return false;
    }
    const std::optional<std::string> top = _rewardAnim->GetTopUI();
    return !top || top->empty() || *top == kTopHud;
}

void UIVexaBtnGroup::FlyCoins(XLabel* button, Effect::AnimType type) {
    ::UI::Image* icon = button != nullptr ? button->Icon() : nullptr;
    // Without an icon there is nothing to fly to, so the flight is skipped.
    if (icon == nullptr) {
        return;
    }
    Scene::GameObject& target = icon->gameObject();
    // The flight gets the icon's position as it is now, together with the icon object itself.
    Tasks().Start(_rewardAnim->PlayCoinAnim({0, 0, 0}, target.transform().position(), type, &target));
}

void UIVexaBtnGroup::OnFxMoneyHandler(const std::any& payload) {
    const auto* money = std::any_cast<Norvik::SDK::FX::FXMoney>(&payload);
    if (money == nullptr) {
        return;
    }
    // Only a gain flies coins, and only with the HUD on top; a spend or a covered HUD leaves just
    // the text refresh below.
    if (money->Money() > 0 && TopIsHud()) {
        if (money->Currency() == GameConst::CURRENCY_PP) {
            FlyCoins(BtnPP, Effect::AnimType::PP);
        } else if (money->Currency() == GameConst::CURRENCY_AM) {
            FlyCoins(BtnAM, Effect::AnimType::AM);
        }
    }
    // Runs whether or not coins flew, so the balances are already right when another screen
    // closes.
    ShowCurrencies();
}

void UIVexaBtnGroup::OnResRewardHandler(const std::any& payload) {
    const auto* reward = std::any_cast<Events::EventToUIResReward>(&payload);
    if (reward == nullptr || reward->RewardCount <= 0 || reward->ResName != "Tick" || !TopIsHud()) {
        return;
    }
    FlyCoins(BtnPP, Effect::AnimType::PP);
}

void UIVexaBtnGroup::OnCoinsHandler(const std::any& payload) {
    const auto* coins = std::any_cast<Events::ECoins>(&payload);
    // An event must both ask for the animation and name a target. TopIsHud is not consulted, so
    // fragments may fly whichever screen is on top, and _rewardAnim needs its own test here.
    if (coins == nullptr || !coins->ShowFragAnim || !coins->UseTarget || !_rewardAnim) {
        return;
    }
    Tasks().Start(
        _rewardAnim->PlayCoinAnim({0, 0, 0}, coins->TargetPos, Effect::AnimType::FRAG, coins->TargetObj, false));
}

void UIVexaBtnGroup::OnRedeemItemHandler(const std::any& payload) {
    const auto* item = std::any_cast<Events::EventRedeemOneItem>(&payload);
    if (item == nullptr) {
        return;
    }
    // "AllAmount" stands under both currencies, so it closes the task screen twice.
    for (const auto& [currency, names] : GameConst::CustomVexaItemNames) {
        // A name listed under neither currency passes through the whole loop without effect.
        if (std::find(names.begin(), names.end(), item->VexaName) == names.end()) {
            continue;
        }
        // Only these two names report to the task service; any other listed item just closes the
        // task screen and refreshes the button.
        if ((item->VexaName == "VexaItemNameTaskReward1" || item->VexaName == "VexaItemNameTaskReward2") &&
            _task) {
            _task->RedeemSuccess();
        }
        if (_ui) {
            _ui->CloseUI("UINoviceTask", {});
        }
        // Comes after RedeemSuccess, so the button is judged by the task state that the redeem
        // leaves behind.
        ShowTaskContent();
    }
}

void UIVexaBtnGroup::OnPaypalTutorialHandler(const std::any& payload) {
    // The shop record remembers that the tutorial was shown, so later events stop here. ShowGuide
    // writes to that record untested and relies on this check.
    if (std::any_cast<EPaypalTutorial>(&payload) == nullptr || !_shopEntity || _shopEntity->PaypalShopTutorial) {
        return;
    }
    ShowGuide();
}

void UIVexaBtnGroup::ShowPPButtons() {
    const bool ready = _fx && _fx->FxReady();
    for (XLabel* label : {BtnAM, BtnPP}) {
        if (label != nullptr) {
            label->Active(ready);
        }
    }
    // Spin, task, daily, lottery, time gift: the daily and lottery delays are the tick's to apply.
    if (BtnSpin != nullptr) {
        BtnSpin->ChangeState(ready);
    }
    if (BtnTask != nullptr) {
        BtnTask->ChangeState(ready);
    }
    // The casts bring three component types to one base so the loop can treat them alike; a null
    // pointer stays null through the cast.
    for (VexaComp* entry : {static_cast<VexaComp*>(BtnDaily), static_cast<VexaComp*>(BtnLotto),
                            static_cast<VexaComp*>(BtnTimeGift)}) {
        if (entry != nullptr) {
            entry->ChangeState(ready);
        }
    }
}

void UIVexaBtnGroup::ShowCurrencies() {
    if (!_fx) {
        return;
    }
    const std::pair<XLabel*, const char*> labels[] = {{BtnAM, GameConst::CURRENCY_AM},
                                                      {BtnPP, GameConst::CURRENCY_PP}};
    for (const auto& [label, currency] : labels) {
        if (label != nullptr && label->Title() != nullptr) {
            // The balance is read afresh and not added up from event amounts, so events missed
            // while the bar was disabled do no harm to the text.
            label->Title()->SetText(GameEx::FormatCash(_fx->GetCurrentCash(currency), true, "$"));
        }
    }
}

void UIVexaBtnGroup::ShowGuide() {
    // The mask needs a RectTransform to point at. A target with a plain transform makes the cast
    // null and is treated as a missing one.
    auto* target = _guideTarget != nullptr ? dynamic_cast<Scene::RectTransform*>(&_guideTarget->transform()) : nullptr;
    if (_guideMask == nullptr || target == nullptr) {
        Core::Log::Error("UIVexaBtnGroup: no guide mask or target; the PayPal tutorial is skipped");
        return;
    }
    auto stage = _services != nullptr ? Optional<Stage::IStage>(*_services) : nullptr;
    // Without a stage the mask still plays; _locked then stays false and HideGuide has no lock to
    // give back.
    if (stage) {
        stage->Lock(Controller::LockReason::Tutorial);
        _locked = true;
    }
    _guideMask->Play(*target, GuideMessage, {0.55f, 2}, {1, 0.85f}, {0, 0});
    // Recorded only once the mask is playing, so a template without a mask or target does not use
    // up the one showing.
    _shopEntity->SetPaypalShopTutorial();
}

void UIVexaBtnGroup::HideGuide() {
    // Only the tutorial's own hold: a move or a screen may hold the board too.
    if (_locked) {
        // Cleared before unlocking, so a PayPal press followed by the bar's destruction releases
        // the board once.
        _locked = false;
        // The stage is looked up again, since it may no longer be registered by the time the bar
        // goes.
        if (_services != nullptr && _services->Has<Stage::IStage>()) {
            _services->Resolve<Stage::IStage>()->Unlock(Controller::LockReason::Tutorial);
        }
    }
    // Reached on each PayPal press, whether or not the tutorial is up.
    if (_guideMask != nullptr) {
        _guideMask->Close();
    }
}

bool UIVexaBtnGroup::TipUnsynced() {
    // Wallet stamps are both made from and compared with this clock, so an unsynced one could cut
    // a wait short or stretch it.
    if (ExtraTime::IsSynced()) {
        return false;
    }
    if (_event) {
        _event->CallNamed(Events::EventTipMessage::EventName, App::kDefaultGroup,
                          Events::EventTipMessage::NetworkError());
    }
    // Still true without an event service: no tip appears, but the caller must stop all the same.
    return true;
}

// The name and arguments are taken by value, because the coroutine may still need them after the
// caller's own variables are gone.
Async::Task<> UIVexaBtnGroup::Open(std::string name, Norvik::Extra::UI::Args args) {
    if (!_ui) {
        co_return;
    }
    co_await _ui->OpenUIAsync(name, CreateScreen(name), args);
}

Async::Task<> UIVexaBtnGroup::OpenShop(std::string name, std::string currency) {
    // Built outside the await: g++ 12 cannot hold a braced list across a suspension.
    Norvik::Extra::UI::Args args;
    args.emplace_back(std::move(currency));
    co_await Open(std::move(name), std::move(args));
}

Async::Task<> UIVexaBtnGroup::OpenAfterWallet(int64_t finish, bool cashoutUsed, std::string currency) {
    // The tag completes the screen names: PayPal gives "UIVexaPPWalletPre", "UIVexaPPCashout" and,
    // with the tag at the end, "UIVexaShopPP". Any other currency is treated as Amazon.
    const std::string tag = currency == GameConst::CURRENCY_PP ? "PP" : "AM";
    // The finish second itself still counts as waiting. With finish at 1000, a click at 1000 opens
    // the countdown, and one at 1001 goes on to the cash-out or the shop.
    if (ExtraTime::GetUTCTimeStamp() <= finish) {
        co_await Open("UIVexa" + tag + "WalletPre");
    } else if (!cashoutUsed) {
        co_await Open("UIVexa" + tag + "Cashout");
    } else {
        co_await OpenShop("UIVexaShop" + tag, std::move(currency));
    }
}

Async::Task<> UIVexaBtnGroup::OnPPClick() {
    // Comes before the checks, so the mask and the board lock go even when the clock is unsynced
    // and no screen opens.
    HideGuide();
    if (TipUnsynced() || !_shopEntity) {
        co_return;
    }
    // The first item's value is the threshold below; with no item configured the click ends
    // without a screen.
    const std::optional<VexaNS::VexaItem> first = VexaNS::VexaApi::GetVexaItemByIndex(GameConst::CURRENCY_PP, 0);
    if (!first) {
        co_return;
    }
    // A balance that covers the first item skips the wait. If the item's value is 10, a balance of
    // 10 opens the shop, while 9 goes on to the wallet steps.
    if (VexaNS::VexaApi::GetCash(GameConst::CURRENCY_PP) >= first->value) {
        co_await OpenShop("UIVexaShopPP", GameConst::CURRENCY_PP);
        co_return;
    }
    // A stamp of 0 means that no wait has begun. With a duration of 3600, a press at 1000 stores
    // 4600 and opens the countdown; later presses are routed by that stamp.
    if (_shopEntity->PPWalletPreFinishTimeStamp == 0) {
        const int64_t duration = _config && _config->Global() ? _config->Global()->VexaPPWalletPreDur() : 0;
        _shopEntity->TryPPWalletPreFinishTimeStamp(ExtraTime::GetUTCTimeStamp() + duration);
        co_await Open("UIVexaPPWalletPre");
        co_return;
    }
    co_await OpenAfterWallet(_shopEntity->PPWalletPreFinishTimeStamp, _shopEntity->IsUsedCashoutAllPP,
                             GameConst::CURRENCY_PP);
}

Async::Task<> UIVexaBtnGroup::OnAMClick() {
    if (TipUnsynced() || !_shopEntity) {
        co_return;
    }
    // Unlike PayPal, no balance is compared here. The first press stores the stamp and then takes
    // the same route as later ones, which leads to the countdown while the wait lasts.
    if (_shopEntity->AMWalletPreFinishTimeStamp == 0) {
        const int64_t duration = _config && _config->Global() ? _config->Global()->VexaAMWalletPreDur() : 0;
        _shopEntity->TryAMWalletPreFinishTimeStamp(ExtraTime::GetUTCTimeStamp() + duration);
    }
    co_await OpenAfterWallet(_shopEntity->AMWalletPreFinishTimeStamp, _shopEntity->IsUsedCashOutAllAM,
                             GameConst::CURRENCY_AM);
}

Async::Task<> UIVexaBtnGroup::OpenFeature(std::string name) {
    if (TipUnsynced()) {
        co_return;
    }
    co_await Open(std::move(name));
}

Async::Task<> UIVexaBtnGroup::OnTaskClick() {
    co_await OpenFeature("UINoviceTask");
}

Async::Task<> UIVexaBtnGroup::OnSpinClick() {
    co_await OpenFeature("UIVexaSpin");
}

Async::Task<> UIVexaBtnGroup::OnDailyClick() {
    co_await OpenFeature("UIVexaDaily");
}

Async::Task<> UIVexaBtnGroup::OnLottoClick() {
    co_await OpenFeature("UIVexaLotto");
}

Async::Task<> UIVexaBtnGroup::OnTimeGiftClick() {
    // Remains a coroutine, so that DoAwake can start it as a task like the other click handlers.
    co_return;
}

void UIVexaBtnGroup::ShowLottoRedPoint(bool show) {
    ChangeRedPointOf(BtnLotto, show);
}

void UIVexaBtnGroup::ShowTimeGiftRedPoint(bool show) {
    ChangeRedPointOf(BtnTimeGift, show);
}

void UIVexaBtnGroup::ShowSpinRedPoint(bool show) {
    ChangeRedPointOf(BtnSpin, show);
}

void UIVexaBtnGroup::ShowDailyRedPoint(bool show) {
    ChangeRedPointOf(BtnDaily, show);
}

void UIVexaBtnGroup::ShowTaskRedPoint(bool show) {
    ChangeRedPointOf(BtnTask, show);
}

// The index is not used: each step plays the same sound.
void UIVexaBtnGroup::OnRewardAnimStep(int /*index*/) {
    if (_audio) {
        _audio->SimplePlaySound("pp_fly", 0, "mp3");
    }
}

void UIVexaBtnGroup::DoCurrencyTween(Scene::Transform& transform) {
    // Without this, a second pulse would run against an unfinished first one over the same scale.
    Tween::Kill(&transform);
    Tween::Sequence pulse = Tween::NewSequence();
    pulse.Append(Tween::Scale(transform, 1.4f, 0.05f));
    pulse.Append(Tween::Scale(transform, 1.f, 0.05f));
    // This id is what lets the Kill above find the sequence on the next call.
    pulse.SetId(&transform);
}

void AttachVexaBtnGroup(Scene::GameObject* object) {
    auto* host = object != nullptr ? object->GetComponent<Casual::CComponent>() : nullptr;
    // The bar is a behaviour and needs a CComponent to carry it, so an object without one is
    // logged and left with no bar.
    if (host == nullptr) {
        Core::Log::Error("UIVexaBtnGroup: the HUD's bar object has no CComponent host");
        return;
    }
    Casual::CComponentExtend::AddBehaviour(host, Casual::CBehaviour::Create<UIVexaBtnGroup>(), true);
}

}  // namespace Game
