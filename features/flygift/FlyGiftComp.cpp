/*
 * Runs the gift button's cycle as a small state machine driven by its own event. The interval
 * timer raises EStartFly, the finished flight raises ETimeUp, and a tap raises EGiftClick;
 * OnFlyGiftHandler stores the state and acts on it. After a tap no timer is started here until
 * EEnterNextCycle arrives, which the gift screen raises. Without the event service the timer can
 * still run out, but no flight follows.
 */
#include "features/flygift/FlyGiftComp.h"

#include "features/flygift/UIVexaFlyGift.h"
#include "framework/event/IEvent.h"
#include "framework/extra/Services.h"
#include "framework/ui/IUI.h"
#include "game/config/IConfig.h"
#include "game/data/TbGlobalConfig.h"
#include "game/event/EventToUIFlyGift.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace Game {

using Events::EventToUIFlyGift;

namespace {

// Flight geometry for a centre-anchored button: W and H are the panel's size, w the button's
// width. R is the x at which the button's edge meets the panel's edge. A panel of 1080 by 1800
// with a 200 wide button gives R = 440, Low = 300 and High = 450.
struct Flight {
    float W = 0, H = 0, w = 0;
    float R() const { return (W - w) / 2; }
    float Low() const { return H / 6; }
    float High() const { return H / 4; }
};

}  // namespace

void FlyGiftComp::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"RectPanel", "go_BtnFlyGift"}, "FlyGiftComp");
    RectPanel = Scene::Ref<Scene::RectTransform>(context.ReadComponent<Scene::RectTransform>(f, "RectPanel"));
    go_BtnFlyGift = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "go_BtnFlyGift"));
}

FlyGiftComp* AttachFlyGift(Scene::GameObject* object) {
    // A null at one step passes on to the next, so the single test of button below covers a
    // missing object, rect or child.
    auto* panel = object != nullptr ? dynamic_cast<Scene::RectTransform*>(&object->transform()) : nullptr;
    Scene::Transform* button = panel != nullptr ? panel->Find("BtnFlyGift") : nullptr;
    if (button == nullptr) {
        Core::Log::Error("FlyGiftComp: no fly-gift panel with its BtnFlyGift");
        return nullptr;
    }
    // Bound before the object wakes, so Awake finds its button.
    object->SetActive(false);
    auto* gift = object->AddComponent<FlyGiftComp>();
    gift->RectPanel = Scene::Ref<Scene::RectTransform>(panel);
    gift->go_BtnFlyGift = Scene::Ref<Scene::GameObject>(&button->gameObject());
    object->SetActive(true);
    return gift;
}

void FlyGiftComp::Awake() {
    _config = Norvik::Extra::Services::Find<IConfig>();
    _event = Norvik::Extra::Services::Find<Norvik::Extra::Event::IEvent>();
    _ui = Norvik::Extra::Services::Find<Norvik::Extra::UI::IUI>();
    if (_event) {
        // The subscription and the click listener both capture this; OnDestroy resets the
        // subscription before the rest is torn down.
        _flyGiftEvent = _event->Register<EventToUIFlyGift>([this](const std::any& p) { OnFlyGiftHandler(p); });
    }
    if (Scene::GameObject* button = go_BtnFlyGift.Get()) {
        if (auto* click = button->GetComponent<::UI::Button>()) {
            click->onClick().AddListener([this] { OnBtnGiftClick(); });
        }
        // Hidden until StartFly shows it.
        button->SetActive(false);
    }
    if (_config && _config->Global() != nullptr) {
        FlyGiftInterval = static_cast<float>(_config->Global()->FlyGiftInterval());
    }
}

void FlyGiftComp::OnDestroy() {
    _flyGiftEvent.Reset();
    // Stops the flight without completing it, so no ETimeUp is raised during teardown.
    _flygiftTween.Kill(false);
    _corFlyGift.reset();
}

void FlyGiftComp::FlyGiftStart() {
    // The state stays EStartFly from take-off until the flight ends or is tapped, so a start
    // request cannot queue a second flight meanwhile.
    if (_giftState == EFlyGiftState::EStartFly) {
        return;
    }
    FlyGiftRestart();
}

void FlyGiftComp::FlyGiftRestart() {
    // Replacing the scope drops the earlier timer, so a restart always counts the full interval
    // from now.
    _corFlyGift = std::make_unique<Async::TaskScope>(DestroyToken());
    _corFlyGift->Start(FlyGiftTimer());
}

Async::Task<> FlyGiftComp::FlyGiftTimer() {
    float remaining = FlyGiftInterval;
    // Counts in whole seconds, so a fraction rounds up: 2.5 takes three waits. Zero or less raises
    // the flight without waiting.
    while (remaining > 0) {
        co_await Async::Delay(1000);
        remaining -= 1;
    }
    Raise(EFlyGiftState::EStartFly);
}

void FlyGiftComp::Raise(EFlyGiftState state) {
    if (_event) {
        _event->Call<EventToUIFlyGift>(EventToUIFlyGift(state));
    }
}

void FlyGiftComp::OnFlyGiftHandler(const std::any& payload) {
    const auto* e = std::any_cast<EventToUIFlyGift>(&payload);
    if (e == nullptr) {
        return;
    }
    _giftState = e->State();
    switch (_giftState) {
        case EFlyGiftState::ETimeUp:
        case EFlyGiftState::EEnterNextCycle:
            FlyGiftRestart();
            break;
        case EFlyGiftState::EGiftClick:
            // Killed rather than completed, since completion would raise ETimeUp and restart the
            // timer while the gift is being opened. A second EGiftClick, as the screen sends when
            // it starts, finds nothing left to do.
            _flygiftTween.Kill(false);
            if (Scene::GameObject* button = go_BtnFlyGift.Get()) {
                button->SetActive(false);
            }
            break;
        case EFlyGiftState::EStartFly:
            StartFly();
            break;
        case EFlyGiftState::ENone:
            break;
    }
}

void FlyGiftComp::StartFly() {
    Scene::GameObject* button = go_BtnFlyGift.Get();
    Scene::RectTransform* panel = RectPanel.Get();
    auto* rect = button != nullptr ? dynamic_cast<Scene::RectTransform*>(&button->transform()) : nullptr;
    if (rect == nullptr || panel == nullptr) {
        Core::Log::Error("FlyGiftComp: no gift button or panel");
        return;
    }
    button->SetActive(true);
    // The previous flight must stop before the button is placed, or both would move it.
    _flygiftTween.Kill(false);
    const Flight f{panel->rect().width, panel->rect().height, rect->rect().width};
    // Starts just outside the left edge: x = -(1080 + 200) / 2 = -640 in the example above.
    rect->SetAnchoredPosition({-(f.W + f.w) / 2, f.Low()});
    Tween::Sequence flight = Tween::NewSequence();
    // Right, left and right again, so the last leg ends beside the edge through which the button
    // leaves.
    for (float x : {f.R(), -f.R(), f.R()}) {
        flight.Append(DoMoveYCurve(*rect, x, f.Low(), f.High(), LegDuration));
    }
    // R + w equals (W + w) / 2, here 440 + 200 = 640, just outside the right edge; the height
    // stays at Low.
    flight.Append(Tween::AnchorPosX(*rect, f.R() + f.w, ExitDuration));
    flight.SetLink(*button).OnComplete([this] { Raise(EFlyGiftState::ETimeUp); });
    _flygiftTween = flight;
}

Tween::Sequence FlyGiftComp::DoMoveYCurve(Scene::RectTransform& button, float x, float low, float high,
                                          float duration) {
    Tween::Sequence leg = Tween::NewSequence();
    // The sign of x sets the direction: each leg enters from the side opposite its target. For x =
    // 440 the stops are -220, 0, 220 and 440, for x = -440 the mirror image.
    for (Core::Vector2 p : {Core::Vector2{-x / 2, high}, {0, low}, {x / 2, high}, {x, low}}) {
        leg.Append(Tween::AnchorPos(button, p, duration / 4).SetEase(Tween::Ease::Linear));
    }
    return leg;
}

void FlyGiftComp::OnBtnGiftClick() {
    Core::Log::Info("OnBtnGiftClick");
    if (_ui) {
        _ui->OpenUI<UIVexaFlyGift>();
    }
    Raise(EFlyGiftState::EGiftClick);
}

}  // namespace Game
