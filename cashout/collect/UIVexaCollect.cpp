#include "cashout/collect/UIVexaCollect.h"

#include "cashout/collect/UIVexaCollectPP.h"
#include "game/services/IVexa.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/ui/PageKit.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/IFX.h"

namespace Game {

void UIVexaCollect::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _fx = services.Resolve<Norvik::SDK::FX::IFX>();
    _ad = services.Resolve<Norvik::SDK::AD::IAD>();
    _event = services.Resolve<Norvik::Extra::Event::IEvent>();
}

void UIVexaCollect::OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) {
    if (msgName != ::UI::kOpenMessage || msgParams.empty()) {
        return;
    }
    const auto* panel = std::any_cast<Norvik::SDK::FX::FXPanel>(&msgParams.front());
    if (panel == nullptr) {
        Core::Log::Error(UIName() + ": opened without a pop");
        return;
    }
    _panel = *panel;
    if (_event && !_adTicket) {
        _adTicket = _event->Register<Norvik::SDK::AD::ADEvent>(this, &UIVexaCollect::OnADEvent);
    }
}

void UIVexaCollect::DoDestroy() {
    if (_event && _adTicket) {
        _event->Remove(_adTicket);
        _adTicket = {};
    }
}

void UIVexaCollect::Collect() {
    if (_collected || !_panel || !_fx) {
        return;
    }
    _collected = true;
    _fx->CollectCash(_panel->Data().UnitId(), false);
    OnCollected();
    Close();
}

void UIVexaCollect::OnClaimClick() {
    if (Direct()) {
        Collect();
    }
}

void UIVexaCollect::OnAdClick() {
    if (_panel && !_panel->Direct() && _ad) {
        _ad->ShowRewardAd(_panel->Data().UnitId(), false).Forget();
    }
}

void UIVexaCollect::OnDismissClick() {
    if (_ad) {
        _ad->ShowInterstitialAD(CloseInterstitial);
    }
    OnDismissed();
    Close();
}

void UIVexaCollect::OnADEvent(const std::any& payload) {
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    if (ad == nullptr || !_panel || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN) {
        return;
    }
    if (ad->Data().PlaceId() == _panel->Data().UnitId()) {
        Collect();
    }
}

void UIVexaCollect::Report(FXResult result) {
    if (_app && _panel) {
        _app->SetFxResult(_panel->Data().Name(), result);
    }
}

void UIVexaCollectPP::DoDestroy() {
    UIVexaCollect::DoDestroy();
    Report(FXResult::Success);
}

}  // namespace Game
