/*
 * Runs a prize row from claim click to paid fragment. The click passes the prize's placement to
 * the dialog, and the ad result comes back separately as an event that the row matches by the same
 * placement. A match adds the fragment to the cash service, sends the coin event and then redraws
 * from the service's balance. The stored prize supplies the currency, the placement and the needed
 * count, so it must be set before the row is used.
 */
#include "cashout/scatter/RedeemGiftItem.h"

#include <utility>

#include "cashout/scatter/UIVEXARedeemGiftDialog.h"
#include "framework/event/IEvent.h"
#include "framework/extra/Services.h"
#include "framework/ui/IUI.h"
#include "game/config/IConfig.h"
#include "game/event/ECoins.h"
#include "platform/core/Format.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Transform.h"
#include "services/ad/ADEvent.h"
#include "services/fx/IFX.h"

namespace Game {

namespace {
void ShowSprite(::UI::Image* image, std::shared_ptr<const Scene::Sprite> sprite) {
    if (image == nullptr) {
        return;
    }
    image->SetSprite(std::move(sprite));
    // Only a sprite that was really set has a native size to take; a null one clears the picture
    // and leaves the size alone.
    if (image->sprite()) {
        image->SetNativeSize();
    }
}
}  // namespace

// Id 7 gives "scatter_7". The click and the event check both build the name here, so they cannot
// differ.
std::string RedeemGiftItem::Placement(int32_t id) { return Core::Format("scatter_{0}", id); }

std::string RedeemGiftItem::Progress(float balance, int32_t redeemCount) {
    return Core::Format("{0:N1}/{1}", balance, redeemCount);
}

void RedeemGiftItem::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"TitleBg", "TitleIcon", "Name", "Account", "ClaimButton"}, "RedeemGiftItem");
    TitleBg = context.ReadComponent<::UI::Image>(fields, "TitleBg");
    TitleIcon = context.ReadComponent<::UI::Image>(fields, "TitleIcon");
    Name = context.ReadComponent<::UI::Text>(fields, "Name");
    Account = context.ReadComponent<::UI::Text>(fields, "Account");
    ClaimButton = context.ReadComponent<XScaleButton>(fields, "ClaimButton");
}

void RedeemGiftItem::Awake() {
    using Norvik::Extra::Services;
    _fx = Services::Find<Norvik::SDK::FX::IFX>();
    _ui = Services::Find<Norvik::Extra::UI::IUI>();
    _config = Services::Find<IConfig>();
    _event = Services::Find<Norvik::Extra::Event::IEvent>();
    if (ClaimButton != nullptr) {
        ClaimButton->OnClick().AddListener([this] { OnClaimClick(); });
    }
    if (_event) {
        // Registered before the list sets the prize. That works because the handler builds the
        // placement when an event arrives, not now.
        _adEvent = _event->Register<Norvik::SDK::AD::ADEvent>([this](const std::any& p) { OnADEvent(p); });
    }
}

void RedeemGiftItem::OnDestroy() { _adEvent.Reset(); }

float RedeemGiftItem::Balance() const {
    // Without the cash service the balance counts as 0, so the whole redeem count is missing.
    return _fx ? _fx->GetCurrentCash(cfg::Game::ToString(_redeemItem.Currency())) : 0.0f;
}

void RedeemGiftItem::Show(std::shared_ptr<const Scene::Sprite> titleBg, std::shared_ptr<const Scene::Sprite> icon,
                          const std::string& itemName, const std::string& progress, int32_t remaining) {
    ShowSprite(TitleBg, std::move(titleBg));
    ShowSprite(TitleIcon, std::move(icon));
    if (Name != nullptr) {
        Name->SetText(itemName);
    }
    if (Account != nullptr) {
        Account->SetText(progress);
    }
    if (ClaimButton != nullptr) {
        // The comparison is strict: 11 missing leaves the button on, 10 turns it off.
        ClaimButton->SetInteractable(remaining > ClaimThreshold);
    }
}

void RedeemGiftItem::OnClaimClick() {
    if (!_ui) {
        return;
    }
    const float remaining = static_cast<float>(_redeemItem.RedeemCount()) - Balance();
    std::shared_ptr<const Scene::Sprite> picture = TitleIcon != nullptr ? TitleIcon->sprite() : nullptr;
    _ui->OpenUI<UIVEXARedeemGiftDialog>(
        Norvik::Extra::UI::Args{_redeemItem.Id(), Placement(_redeemItem.Id()), picture, remaining});
}

void RedeemGiftItem::OnADEvent(const std::any& payload) {
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    // Each live row hears each ad event, so both the GIVEN status and the row's own placement are
    // required; otherwise another prize's ad would pay here too.
    if (ad == nullptr || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN ||
        ad->Data().PlaceId() != Placement(_redeemItem.Id())) {
        return;
    }
    if (_fx) {
        // The fragment is added before Refresh, which reads the balance back from the service and
        // would otherwise show the old progress.
        _fx->LocalAddCash(cfg::Game::ToString(_redeemItem.Currency()), 1, true);
    }
    if (_event) {
        Events::ECoins coins;
        coins.ShowFragAnim = true;
        coins.UseTarget = true;
        if (TitleIcon != nullptr) {
            coins.TargetPos = TitleIcon->transform().position();
            coins.TargetObj = &TitleIcon->gameObject();
        }
        _event->Call<Events::ECoins>(coins);
    }
    Refresh();
}

void RedeemGiftItem::Refresh() {
    const float balance = Balance();
    if (Account != nullptr) {
        Account->SetText(Progress(balance, _redeemItem.RedeemCount()));
    }
    if (ClaimButton != nullptr) {
        // Unlike the build's count, the missing count is compared untruncated here.
        ClaimButton->SetInteractable(static_cast<float>(_redeemItem.RedeemCount()) - balance >
                                     static_cast<float>(ClaimThreshold));
    }
}

}  // namespace Game
