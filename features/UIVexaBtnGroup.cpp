#include "features/UIVexaBtnGroup.h"

#include "framework/behaviour/CComponent.h"
#include "framework/behaviour/CComponentExtend.h"
#include "framework/util/GameEx.h"
#include "game/consts/GameConst.h"
#include "game/event/EPaypalTutorial.h"
#include "game/interfaces/IStage.h"
#include "game/interfaces/ITouch.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/IFX.h"

namespace Game {

void UIVexaBtnGroup::BindFields(Casual::FieldBinder& b) {
    CBehaviour::BindFields(b);
    b.Field("BtnAM", BtnAM);
    b.Field("BtnPP", BtnPP);
    b.Field("_guideMask", _guideMask, Casual::FieldAccess::Protected);
    b.Field("_guideTarget", _guideTarget, Casual::FieldAccess::Protected);
}

void UIVexaBtnGroup::Inject(App::Container& services) {
    CBehaviour::Inject(services);
    _services = &services;
    if (services.Has<Norvik::SDK::FX::IFX>()) {
        _fx = services.Resolve<Norvik::SDK::FX::IFX>();
    }
    if (services.Has<Norvik::Extra::Event::IEvent>()) {
        _event = services.Resolve<Norvik::Extra::Event::IEvent>();
    }
}

void UIVexaBtnGroup::DoAwake() {
    if (BtnPP != nullptr) {
        _ppListener = BtnPP->AddListener([this] { OnPPClick(); });
    }
    if (_guideMask != nullptr) {
        if (auto* button = _guideMask->GetComponent<::UI::Button>()) {
            _maskListener = button->onClick().AddListener([this] { HideGuide(); });
        } else {
            Core::Log::Error(
                "UIVexaBtnGroup: the guide mask has no Button; the tutorial cannot be dismissed");
        }
        _guideMask->SetActive(false);
    }
}

void UIVexaBtnGroup::OnEnable() {
    if (!_event || _registered) {
        return;
    }
    _registered = true;
    _event->Register<Norvik::SDK::FX::FXOpen>(this, &UIVexaBtnGroup::OnFxOpenHandler);
    _event->Register<Norvik::SDK::FX::FXMoney>(this, &UIVexaBtnGroup::OnFxMoneyHandler);
    _event->Register<EPaypalTutorial>(this, &UIVexaBtnGroup::OnPaypalTutorialHandler);
}

void UIVexaBtnGroup::OnDisable() {
    if (!_event || !_registered) {
        return;
    }
    _registered = false;
    _event->Remove<Norvik::SDK::FX::FXOpen>(this, &UIVexaBtnGroup::OnFxOpenHandler);
    _event->Remove<Norvik::SDK::FX::FXMoney>(this, &UIVexaBtnGroup::OnFxMoneyHandler);
    _event->Remove<EPaypalTutorial>(this, &UIVexaBtnGroup::OnPaypalTutorialHandler);
}

void UIVexaBtnGroup::DoStart() {
    ShowPPButtons();
    ShowCurrencies();
}

void UIVexaBtnGroup::DoDestroy() {
    OnDisable();
    // A bar that goes while its tutorial is up must not leave the board held.
    if (_locked) {
        HideGuide();
    }
}

bool UIVexaBtnGroup::GuideShown() const {
    return _guideMask != nullptr && _guideMask->activeSelf();
}

void UIVexaBtnGroup::OnFxOpenHandler(const std::any& payload) {
    const auto* open = std::any_cast<Norvik::SDK::FX::FXOpen>(&payload);
    if (open == nullptr || !open->Open()) {
        return;
    }
    ShowPPButtons();
    ShowCurrencies();
}

void UIVexaBtnGroup::OnFxMoneyHandler(const std::any& payload) {
    if (std::any_cast<Norvik::SDK::FX::FXMoney>(&payload) == nullptr) {
        return;
    }
    ShowCurrencies();
}

void UIVexaBtnGroup::OnPaypalTutorialHandler(const std::any& payload) {
    if (std::any_cast<EPaypalTutorial>(&payload) == nullptr || _guideDone) {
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
}

void UIVexaBtnGroup::ShowCurrencies() {
    if (!_fx) {
        return;
    }
    const std::pair<XLabel*, const char*> labels[] = {{BtnAM, GameConst::CURRENCY_AM},
                                                      {BtnPP, GameConst::CURRENCY_PP}};
    for (const auto& [label, currency] : labels) {
        if (label != nullptr && label->Title() != nullptr) {
            label->Title()->SetText(GameEx::FormatCash(_fx->GetCurrentCash(currency), true, "$"));
        }
    }
}

void UIVexaBtnGroup::ShowGuide() {
    _guideDone = true;
    if (_guideMask == nullptr) {
        Core::Log::Error("UIVexaBtnGroup: no guide mask; the PayPal tutorial is skipped");
        return;
    }
    auto stage = _services != nullptr && _services->Has<Stage::IStage>() ? _services->Resolve<Stage::IStage>()
                                                                         : nullptr;
    if (stage) {
        stage->Lock(Controller::LockReason::Tutorial);
        _locked = true;
    }
    _guideMask->SetActive(true);
}

void UIVexaBtnGroup::HideGuide() {
    if (_locked) {
        _locked = false;
        if (_services != nullptr && _services->Has<Stage::IStage>()) {
            _services->Resolve<Stage::IStage>()->Unlock(Controller::LockReason::Tutorial);
        }
    }
    if (_guideMask != nullptr) {
        _guideMask->SetActive(false);
    }
}

void UIVexaBtnGroup::OnPPClick() {
    HideGuide();
}

void AttachVexaBtnGroup(Scene::GameObject* object) {
    auto* host = object != nullptr ? object->GetComponent<Casual::CComponent>() : nullptr;
    if (host == nullptr) {
        Core::Log::Error("UIVexaBtnGroup: the HUD's bar object has no CComponent host");
        return;
    }
    Casual::CComponentExtend::AddBehaviour(host, Casual::CBehaviour::Create<UIVexaBtnGroup>(), true);
}

}  // namespace Game
