/*
 * Translates events into changes of three overlay widgets: the tip, the colour mask and the
 * loading cover. Handlers are registered on enable and removed on disable, with a flag keeping the
 * two in balance. Tip and mask each own one tween handle, and a new event kills the running
 * animation before it touches the widgets, so two animations never compete for the same one. The
 * loading cover has no animation and is simply switched.
 */
#include "game/ui/UIHighLayer.h"

#include "framework/event/IEvent.h"
#include "game/event/EventMaskSwitch.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EventToUIActiveLoading.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "services/ad/FXADLoading.h"

namespace Game {

namespace {

using Norvik::Extra::Event::IEvent;
using Norvik::SDK::AD::FXADLoading;

// Changes only the alpha and keeps the red, green and blue the graphic has now.
void SetAlpha(::UI::Graphic& graphic, float alpha) {
    Core::Color c = graphic.color();
    c.a = alpha;
    graphic.SetColor(c);
}

}  // namespace

void UIHighLayer::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_Mask", m_Mask);
    b.Field("m_BgTip", m_BgTip);
    b.Field("m_TxtTip", m_TxtTip);
    b.Field("m_LoadingMask", m_LoadingMask);
}

void UIHighLayer::Inject(App::Container& services) {
    CUIBehaviour::Inject(services);
    _event = services.TryResolve<IEvent>();
}

void UIHighLayer::OnEnable() {
    // The mask is hidden on every enable, before the event service is tested, so a mask left
    // visible in the template cannot cover the screen.
    if (m_Mask != nullptr) {
        m_Mask->gameObject().SetActive(false);
    }
    if (!_event) {
        Core::Log::Error("UIHighLayer: no IEvent; tips, mask and loading cover will not show");
        return;
    }
    _event->Register<Events::EventMaskSwitch>(this, &UIHighLayer::OnEventMaskSwitch);
    _event->Register<Events::EventTipMessage>(this, &UIHighLayer::OnEventTipMessage);
    _event->Register<Events::EventToUIActiveLoading>(this, &UIHighLayer::OnEventToUIActiveLoading);
    _event->Register<FXADLoading>(this, &UIHighLayer::OnFXADLoading);
    registered_ = true;
}

void UIHighLayer::OnDisable() {
    // Covers an enable that found no event service: nothing was registered then, so there is
    // nothing to remove.
    if (!registered_ || !_event) {
        return;
    }
    registered_ = false;
    _event->Remove<Events::EventMaskSwitch>(this, &UIHighLayer::OnEventMaskSwitch);
    _event->Remove<Events::EventTipMessage>(this, &UIHighLayer::OnEventTipMessage);
    _event->Remove<Events::EventToUIActiveLoading>(this, &UIHighLayer::OnEventToUIActiveLoading);
    _event->Remove<FXADLoading>(this, &UIHighLayer::OnFXADLoading);
}

void UIHighLayer::DoDestroy() {
    // The tweens target our widgets and stop with them; the handles are only forgotten here.
    _seTip.Kill(false);
    _tween.Kill(false);
}

void UIHighLayer::OnEventTipMessage(const std::any& payload) {
    // The pointer form of any_cast gives null for an empty payload or one of another type instead
    // of throwing.
    const auto* tip = std::any_cast<Events::EventTipMessage>(&payload);
    if (tip == nullptr || m_BgTip == nullptr || m_TxtTip == nullptr) {
        return;
    }
    _seTip.Kill(false);

    m_BgTip->gameObject().SetActive(true);
    // Alpha 0 on the background and scale 0 on the text make both start invisible, whatever point
    // an interrupted tip had reached.
    SetAlpha(*m_BgTip, 0);
    Scene::Transform& text = m_TxtTip->transform();
    text.SetLocalScale({0, 0, 0});
    m_TxtTip->SetText(tip->Message);

    ::UI::Image* bg = m_BgTip;
    _seTip = Tween::NewSequence();
    // Each Join starts together with the tween inserted before it. The first three end at 0.15 s
    // and the next three start at 1.15 s, so the tip stands fully visible for 1 s. The text grows
    // from scale 0 to 1, then shrinks to 0.5 while it fades.
    _seTip.Insert(0, Tween::Fade(*bg, 1, 0.15f))
        .Join(Tween::Fade(*m_TxtTip, 1, 0.15f).SetEase(Tween::Ease::Linear))
        .Join(Tween::Scale(text, 1, 0.15f).SetEase(Tween::Ease::OutBack))
        .Insert(1.15f, Tween::Fade(*bg, 0, 0.3f).SetEase(Tween::Ease::Linear))
        .Join(Tween::Fade(*m_TxtTip, 0, 0.3f).SetEase(Tween::Ease::Linear))
        .Join(Tween::Scale(text, 0.5f, 0.3f).SetEase(Tween::Ease::Linear));
    // The completion callback holds a checked reference, not the raw pointer, so it does nothing
    // if the image has been destroyed by then.
    Scene::Ref<::UI::Image> bgRef(bg);
    _seTip.OnComplete([bgRef] {
        if (::UI::Image* b = bgRef.Get()) {
            b->gameObject().SetActive(false);
        }
    });
    _seTip.Play();
}

void UIHighLayer::OnEventMaskSwitch(const std::any& payload) {
    const auto* mask = std::any_cast<Events::EventMaskSwitch>(&payload);
    if (mask == nullptr || m_Mask == nullptr) {
        return;
    }
    // A fade-out still running would otherwise hide the mask at its end, even though this event
    // may have just shown it.
    _tween.Kill(false);
    m_Mask->SetColor(mask->Color());
    Scene::GameObject& object = m_Mask->gameObject();
    const float duration = mask->Duration();
    // A fade-out starts from the alpha of the event's colour, set just above: alpha 1 with
    // duration 0.5 runs from 1 to 0 in half a second. It does not activate the object, so a hidden
    // mask stays hidden.
    if (mask->IsFadeToZero()) {
        if (duration <= 0) {
            SetAlpha(*m_Mask, 0);
            object.SetActive(false);
            return;
        }
        Scene::ObjectRef ref(&object);
        _tween = Tween::Fade(*m_Mask, 0, duration);
        _tween.OnComplete([ref] {
            if (Scene::GameObject* o = ref.Get()) {
                o->SetActive(false);
            }
        });
        return;
    }
    object.SetActive(true);
    // The alpha in the event's colour is replaced here: a colour with alpha 0.6 still fades from 0
    // to 1.
    SetAlpha(*m_Mask, 0);
    // With a zero or negative duration the mask is opaque at once and no tween is made.
    if (duration <= 0) {
        SetAlpha(*m_Mask, 1);
        return;
    }
    _tween = Tween::Fade(*m_Mask, 1, duration);
}

void UIHighLayer::OnEventToUIActiveLoading(const std::any& payload) {
    if (const auto* loading = std::any_cast<Events::EventToUIActiveLoading>(&payload)) {
        SetLoading(loading->Active());
    }
}

void UIHighLayer::OnFXADLoading(const std::any& payload) {
    if (const auto* loading = std::any_cast<FXADLoading>(&payload)) {
        SetLoading(loading->Show);
    }
}

// Both loading events end here, and the cover takes the latest value.
void UIHighLayer::SetLoading(bool active) {
    if (m_LoadingMask != nullptr) {
        m_LoadingMask->SetActive(active);
    }
}

}  // namespace Game
