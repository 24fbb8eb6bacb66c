/*
 * Runs a dialog that trades one rewarded ad for one prize fragment. The open message fills the
 * item id, placement key and sprite, then ShowOffer picks between the ad offer and the notice. A
 * claim click starts the ad, but its outcome comes back as an ADEvent, which is matched by
 * placement key, counted in VexaGamingEntity and answered by closing.
 */
#include "cashout/scatter/UIVEXARedeemGiftDialog.h"

#include "cashout/scatter/RedeemGiftItem.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/util/SceneObject_Ex.h"
#include "game/consts/GameConst.h"
#include "game/data/VexaGamingEntity.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PageKit.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"

namespace Game {

void UIVEXARedeemGiftDialog::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_FragText", m_FragText);
    b.Field("m_ScatterIcon", m_ScatterIcon);
    b.Field("m_ClaimButton", m_ClaimButton);
    b.Field("m_NoThanks", m_NoThanks);
    b.Field("m_TipInfo", m_TipInfo);
    b.Field("m_CloseTip", m_CloseTip);
}

void UIVEXARedeemGiftDialog::Inject(App::Container& services) {
    // Each service may be absent, so every later use tests its pointer first.
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _ad = services.TryResolve<Norvik::SDK::AD::IAD>();
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
}

void UIVEXARedeemGiftDialog::DoAwake() {
    SetShown(m_NoThanks, false);
    if (m_ClaimButton != nullptr) {
        m_ClaimButton->OnClick().AddListener([this] { OnClaimClick(); });
    }
    for (XScaleButton* close : {m_NoThanks, m_CloseTip}) {
        if (close != nullptr) {
            close->OnClick().AddListener([this] { Close(); });
        }
    }
    if (_event) {
        _adEvent = _event->Register<Norvik::SDK::AD::ADEvent>([this](const std::any& p) { OnADEvent(p); });
    }
    if (_entity) {
        _gaming = _entity->Get<VexaGamingEntity>();
    }
}

// The handler captures this, so the subscription has to end before the dialog goes away.
void UIVEXARedeemGiftDialog::DoDestroy() { _adEvent.Reset(); }

void UIVEXARedeemGiftDialog::OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) {
    CUIBehaviour::OnMessage(msgName, msgParams);
    if (msgName != ::UI::kOpenMessage || msgParams.size() < 2) {
        return;
    }
    // The pointer form of any_cast gives null on a type mismatch, so a wrong argument falls back
    // to a default instead of throwing. A missing remaining count becomes 0 and leads to the
    // notice.
    const auto* id = std::any_cast<int32_t>(&msgParams[0]);
    const auto* key = std::any_cast<std::string>(&msgParams[1]);
    const auto* sprite =
        msgParams.size() > 2 ? std::any_cast<std::shared_ptr<const Scene::Sprite>>(&msgParams[2]) : nullptr;
    const auto* remaining = msgParams.size() > 3 ? std::any_cast<float>(&msgParams[3]) : nullptr;
    _itemId = id != nullptr ? *id : 0;
    _adKey = key != nullptr ? *key : std::string();
    _sprite = sprite != nullptr ? *sprite : nullptr;
    if (m_ScatterIcon != nullptr) {
        m_ScatterIcon->SetSprite(_sprite);
    }
    if (m_FragText != nullptr) {
        m_FragText->SetText("x1");
    }
    // Comes last because ShowOffer looks up the day's ad count by the _itemId set above.
    ShowOffer(remaining != nullptr ? *remaining : 0.0f);
}

void UIVEXARedeemGiftDialog::ShowOffer(float remaining) {
    // Both limits are strict: a remaining count equal to ClaimThreshold, or an ad count equal to
    // FRAG_AD_COUNT, gives the notice. Without the gaming record there is no count to check, so no
    // offer either.
    const bool offer = _gaming != nullptr && _gaming->GetFragADCount(_itemId) < GameConst::FRAG_AD_COUNT &&
                       remaining > static_cast<float>(RedeemGiftItem::ClaimThreshold);
    SetShown(m_ClaimButton, offer);
    SetShown(m_NoThanks, offer);
    SetShown(m_TipInfo, !offer);
    SetShown(m_CloseTip, !offer);
    if (offer) {
        Tasks().Start(ShowNoThanksLater());
    }
}

Async::Task<> UIVEXARedeemGiftDialog::ShowNoThanksLater() {
    SetShown(m_NoThanks, false);
    // Unscaled time keeps the delay running at the same pace when the game's time scale is changed
    // or zero.
    co_await Async::DelayUnscaled(NoThanksDelayMs);
    SetShown(m_NoThanks, true);
}

void UIVEXARedeemGiftDialog::OnClaimClick() {
    if (_ad && !_adKey.empty()) {
        Tasks().Start(_ad->ShowRewardAd(_adKey, false));
    }
}

void UIVEXARedeemGiftDialog::OnADEvent(const std::any& payload) {
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    // An empty key is refused explicitly, since before the dialog is opened it would otherwise
    // match an event with an empty place id.
    if (ad == nullptr || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN || _adKey.empty() ||
        ad->Data().PlaceId() != _adKey) {
        return;
    }
    if (_gaming) {
        _gaming->AddFragADCount(_itemId, 1);
    }
    Close();
}

}  // namespace Game
