/*
 * Shows one cash pop and pays it out at most once. OnMessage accepts the FXPanel passed at opening
 * and draws it; DoStart plays the entrance, or closes when no panel was accepted. A direct pop is
 * collected by its claim button, while another one starts a rewarded ad and waits for the ADEvent
 * that reports the reward. _collected and _closing keep a second click or a late event from
 * repeating the payout or the close. The AM and PP classes at the end add their own display and
 * closing steps.
 */
#include "cashout/collect/UIVexaCollect.h"

#include <algorithm>

#include "cashout/collect/UIVexaCollectAM.h"
#include "cashout/collect/UIVexaCollectPP.h"
#include "framework/audio/AudioExtends.h"
#include "framework/audio/IAudio.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "framework/util/GameEx.h"
#include "framework/util/SceneObject_Ex.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"
#include "game/interfaces/IVexa.h"
#include "game/ui/UITypes.h"
#include "platform/async/Delay.h"
#include "platform/core/Format.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PageKit.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/IFX.h"
#include "services/vexa/VexaApi.h"

namespace Game {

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
    b.Field("m_DollarFlow1", m_DollarFlow1);
    b.Field("m_DollarFlow2", m_DollarFlow2);
}

void UIVexaCollect::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _ad = services.TryResolve<Norvik::SDK::AD::IAD>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
}

void UIVexaCollect::DoAwake() {
    // A missing button is logged but does not stop the wiring: the buttons that are there still
    // get their listeners.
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
    if (!panel->Data().FXResult().canShow) {
        // A failed decision has no amount or currency to show: nothing to collect here.
        Core::Log::Error(UIName() + ": the pop " + panel->Data().Name() + " has no decision to show");
        return;
    }
    // Set only after both checks, so a filled _panel means a pop with a decision to show. DoStart,
    // Collect and OnADEvent rely on that.
    _panel = *panel;
    if (_event) {
        _event->Register<Norvik::SDK::AD::ADEvent>(this, &UIVexaCollect::OnADEvent);  // once: keyed
    }
    ShowPop();
    ShowMoneyTip();
}

void UIVexaCollect::ShowPop() {
    const bool direct = Direct();
    // Bar and ad state belong to pops earned by an ad, the free state to direct ones.
    // UIVexaCollectAM sets the bar again in OnStartShown.
    SetShown(m_XProg, !direct);
    SetShown(m_StateAd, !direct);
    SetShown(m_StateFree, direct);
    if (m_TxtAmount != nullptr) {
        m_TxtAmount->SetText(GameEx::FormatCash(_panel->Data().FXResult().value, true, "$"));
    }
}

void UIVexaCollect::ShowMoneyTip() {
    if (!_panel) {
        return;
    }
    const std::string currency = Currency();
    // The balance before this pop is collected.
    const float cash = VexaNS::VexaApi::GetCash(_panel->Data().FXResult().currency);
    float target = 0;
    const auto& items = currency == GameConst::CURRENCY_PP ? GameConst::GetShopPPMustShowItems()
                                                           : GameConst::GetShopAMMustShowItems();
    std::shared_ptr<ShopEntity> shop = _entity ? _entity->Get<ShopEntity>() : nullptr;
    // The goal is the first must-show item without a stored order: with items of 10, 20 and 50 and
    // an order for the 10, target becomes 20. With orders for all of them it stays 0, and without
    // a shop record the first item is taken.
    for (const VexaNS::VexaItem& item : items) {
        if (shop == nullptr || shop->GetRedeem(item.currency, item.name) == nullptr) {
            target = item.value;
            break;
        }
    }
    if (m_XProg != nullptr) {
        m_XProg->SetProg(cash, target);
        if (m_XProg->TxtProg) {
            m_XProg->TxtProg->SetText(Core::Format("{0:N2}/{1:N2}", cash, target));
        }
    }
    if (m_TxtReedeemTip != nullptr) {
        // Clamped at zero: a target of 20 and a balance of 12.5 leave 7.5 to go, a balance of 25
        // leaves 0. Without the cash service the balance counts as 0, so the tip names the full
        // target.
        const float balance = _fx ? _fx->GetCurrentCash(currency) : 0.0f;
        m_TxtReedeemTip->SetText(
            Core::Format(TipTemplate, GameEx::FormatCash(std::max(0.0f, target - balance), true, "$")));
    }
}

void UIVexaCollect::DoStart() {
    if (!_panel) {
        // Nothing to collect: opened without a pop or with one that has no decision.
        _closing = true;
        // Close and not ClosePanel: a panel that was never shown gets no closing sound and no
        // OnClosed step.
        Close();
        return;
    }
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "ui_pop_open", 0);
    }
    // Comes after OnMessage has drawn the pop, so a subclass can override what ShowPop and
    // ShowMoneyTip have set.
    OnStartShown();
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "pp_cash", 0);
    }
    if (m_DollarFlow1 != nullptr) {
        m_DollarFlow1->Play();
    }
    Tasks().Start(DollarFlow());
}

// Runs beside the screen, so DoStart does not wait for it. The delay takes the token of the
// screen's own tasks, which ties the wait to them.
Async::Task<> UIVexaCollect::DollarFlow() {
    // Real time: the second burst must not wait on a scaled game clock.
    co_await Async::DelayUnscaled(SecondFlowDelayMs, Tasks().Token());
    if (m_DollarFlow2 != nullptr) {
        m_DollarFlow2->Play();
    }
}

void UIVexaCollect::DoDestroy() {
    if (_event) {
        // Names the same object and method as the registration in OnMessage, so that no ad event
        // reaches a destroyed screen.
        _event->Remove<Norvik::SDK::AD::ADEvent>(this, &UIVexaCollect::OnADEvent);
    }
}

void UIVexaCollect::Collect() {
    // Without a pop or the cash service it returns before the flag is set, so _collected is true
    // only when the payout call follows.
    if (_collected || !_panel || !_fx) {
        return;
    }
    // Set before the calls below, so that anything they trigger which leads back here returns at
    // once.
    _collected = true;
    OnCollected();
    _fx->CollectCash(_panel->Data().UnitId(), false);
}

void UIVexaCollect::ClosePanel() {
    if (_closing) {
        return;
    }
    // Set before Close for the same reason: clicks and ad events test this flag and do nothing
    // once closing has begun.
    _closing = true;
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "ui_pop_close", 0);
    }
    Close();
    OnClosed();
}

void UIVexaCollect::OnClaimClick() {
    // A pop that needs an ad is refused here, so it cannot be paid through the free button.
    if (_closing || !Direct()) {
        return;
    }
    // Pays first, then closes, while _panel still supplies the unit id.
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
    // Only GIVEN goes on. With another status the panel stays open, and the player can start the
    // ad again or dismiss the pop.
    if (ad == nullptr || !_panel || _closing || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN) {
        return;
    }
    // OnAdClick requested the ad under this same UnitId, so equality means that the reward was
    // earned for this pop.
    if (ad->Data().PlaceId() == _panel->Data().UnitId()) {
        Collect();
    }
    // A reward of any placement ends the panel; one of another placement leaves the pop pending.
    ClosePanel();
}

// Subclasses choose when to call it. A screen that accepted no pop has no name to report under and
// sends nothing.
void UIVexaCollect::Report(FXResult result) {
    if (_app && _panel) {
        _app->SetFxResult(_panel->Data().Name(), result);
    }
}

void UIVexaCollectAM::OnStartShown() {
    std::shared_ptr<ShopEntity> shop = _entity ? _entity->Get<ShopEntity>() : nullptr;
    // 0 marks a countdown that was not started and also covers a missing shop record. With a stamp
    // of 1000 the difference is 1 at time 999 and 0 at 1000, so reached turns true at 1000.
    const int64_t stamp = shop ? shop->AMWalletPreFinishTimeStamp : 0;
    // Bar and tip only once the Amazon wallet countdown was started and has run out.
    const bool reached = stamp != 0 && stamp - Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp() < 1;
    if (m_TxtReedeemTip != nullptr) {
        m_TxtReedeemTip->SetEnabled(reached);
    }
    // Has the last word on the bar, since it runs after ShowPop: once reached, the bar shows for a
    // direct pop too.
    if (m_XProg != nullptr) {
        m_XProg->gameObject().SetActive(reached);
    }
    // While bar and tip are hidden the ad state takes this fixed place; otherwise the template's
    // position stands.
    if (!reached && m_StateAd != nullptr) {
        m_StateAd->SetLocalPosition({0, -301, 0});
    }
}

void UIVexaCollectAM::OnClosed() {
    // Only the pop named "FreeAM" leads on to the rating prompt; after another pop the close is
    // the end.
    if (!_ui || !Panel() || Panel()->Data().Name() != "FreeAM") {
        return;
    }
    // Created by its registered name, so this code needs no header of the prompt; null means that
    // the name is unknown.
    auto rate = CreateScreen("UIRate");
    if (rate == nullptr) {
        Core::Log::Error("UIVexaCollectAM: the rating prompt is not registered");
        return;
    }
    _ui->OpenUI("UIRate", std::move(rate), {});
}

// Tied to the end of the screen and not to the payout, so a dismissed pop is reported in the same
// way as a collected one.
void UIVexaCollectPP::DoDestroy() {
    UIVexaCollect::DoDestroy();
    Report(FXResult::Success);
}

}  // namespace Game
