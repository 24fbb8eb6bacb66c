#include "cashout/collect/UIVexaCollect.h"

#include "cashout/collect/UIVexaCollectPP.h"
#include "framework/util/GameEx.h"
#include "game/interfaces/IVexa.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PageKit.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/IFX.h"

namespace Game {

namespace {

void SetShown(Scene::Component* part, bool shown) {
    if (part != nullptr) {
        part->gameObject().SetActive(shown);
    }
}

}  // namespace

void UIVexaCollect::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_XProg", m_XProg);
    b.Field("m_TxtAmount", m_TxtAmount);
    b.Field("m_BtnCollect", m_BtnCollect);
    b.Field("m_BtnClaim", m_BtnClaim);
    b.Field("m_BtnNoThanks", m_BtnNoThanks);
    b.Field("m_StateAd", m_StateAd);
    b.Field("m_StateFree", m_StateFree);
    b.Field("m_TxtReedeemTip", m_TxtReedeemTip);
}

void UIVexaCollect::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    if (services.Has<Norvik::SDK::FX::IFX>()) {
        _fx = services.Resolve<Norvik::SDK::FX::IFX>();
    }
    if (services.Has<Norvik::SDK::AD::IAD>()) {
        _ad = services.Resolve<Norvik::SDK::AD::IAD>();
    }
    if (services.Has<Norvik::Extra::Event::IEvent>()) {
        _event = services.Resolve<Norvik::Extra::Event::IEvent>();
    }
}

void UIVexaCollect::DoAwake() {
    if (m_BtnCollect == nullptr || m_BtnClaim == nullptr || m_BtnNoThanks == nullptr) {
        Core::Log::Error(UIName() + ": the template lacks m_BtnCollect, m_BtnClaim or m_BtnNoThanks");
    }
    if (m_BtnCollect != nullptr) {
        m_BtnCollect->OnClick().AddListener([this] { OnAdClick(); });
    }
    if (m_BtnClaim != nullptr) {
        m_BtnClaim->OnClick().AddListener([this] { OnClaimClick(); });
    }
    if (m_BtnNoThanks != nullptr) {
        m_BtnNoThanks->OnClick().AddListener([this] { OnDismissClick(); });
    }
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
    if (_event) {
        _event->Register<Norvik::SDK::AD::ADEvent>(this, &UIVexaCollect::OnADEvent);  // once: keyed
    }
    ShowPop();
}

void UIVexaCollect::ShowPop() {
    const bool direct = Direct();
    SetShown(m_XProg, !direct);
    SetShown(m_StateAd, !direct);
    SetShown(m_StateFree, direct);
    if (m_TxtAmount != nullptr) {
        m_TxtAmount->SetText(GameEx::FormatCash(_panel->Data().FXResult().value, true, "$"));
    }
}

void UIVexaCollect::DoDestroy() {
    if (_event) {
        _event->Remove<Norvik::SDK::AD::ADEvent>(this, &UIVexaCollect::OnADEvent);
    }
}

void UIVexaCollect::Collect() {
    if (_collected || !_panel || !_fx) {
        return;
    }
    _collected = true;
    OnCollected();
    _fx->CollectCash(_panel->Data().UnitId(), false);
}

void UIVexaCollect::ClosePanel() {
    if (_closing) {
        return;
    }
    _closing = true;
    Close();
}

void UIVexaCollect::OnClaimClick() {
    if (_closing || !Direct()) {
        return;
    }
    Collect();
    ClosePanel();
}

void UIVexaCollect::OnAdClick() {
    // The panel stays open: the ad's outcome arrives as an "ADEvent".
    if (!_closing && _panel && !_panel->Direct() && _ad) {
        Tasks().Start(_ad->ShowRewardAd(_panel->Data().UnitId(), false));
    }
}

void UIVexaCollect::OnDismissClick() {
    if (_closing) {
        return;
    }
    // The close may destroy the screen at once: keep what the steps after it need.
    std::shared_ptr<Norvik::SDK::AD::IAD> ad = _ad;
    ClosePanel();
    if (ad) {
        ad->ShowInterstitialAD(CloseInterstitial);
    }
    OnDismissed();
}

void UIVexaCollect::OnADEvent(const std::any& payload) {
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    if (ad == nullptr || !_panel || _closing || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN) {
        return;
    }
    if (ad->Data().PlaceId() == _panel->Data().UnitId()) {
        Collect();
    }
    // A reward of any placement ends the panel; one of another placement leaves the pop pending.
    ClosePanel();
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
