/*
 * Extends the shared shop screen with a rule button and two labels, for the cash balance and the
 * redeem tickets. The base versions of BindFields and DoAwake run first, then the extra fields are
 * bound and hooked up.
 */
#include "cashout/shop/BaseUIVexaShop.h"

#include "framework/persist/IEntity.h"
#include "framework/util/GameEx.h"
#include "game/data/VexaGamingEntity.h"
#include "platform/core/Format.h"
#include "services/fx/IFX.h"

namespace Game {

void BaseUIVexaShop::BindFields(Casual::FieldBinder& b) {
    UIVexaShop::BindFields(b);
    b.Field("m_BtnRule", m_BtnRule);
    b.Field("m_LablePP", m_LablePP);
    b.Field("m_LabelTick", m_LabelTick);
}

void BaseUIVexaShop::DoAwake() {
    UIVexaShop::DoAwake();
    if (m_BtnRule != nullptr) {
        m_BtnRule->OnClick().AddListener([this] { OnRuleClick(); });
    }
}

void BaseUIVexaShop::ShowCurrencies() {
    if (m_LablePP != nullptr && m_LablePP->Title() != nullptr) {
        // A missing service or record shows as 0, so both labels still get a text.
        const float balance = _fx ? _fx->GetCurrentCash(ShopCurrency()) : 0.0f;
        m_LablePP->Title()->SetText("$" + Core::Format("{0:N2}", balance));
    }
    if (m_LabelTick != nullptr && m_LabelTick->Title() != nullptr) {
        auto gaming = _entity ? _entity->Get<VexaGamingEntity>() : nullptr;
        m_LabelTick->Title()->SetText(Core::Format("{0}", gaming ? gaming->RedeemTickCount : 0));
    }
}

}  // namespace Game
