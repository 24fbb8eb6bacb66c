/*
 * Draws the ad-condition stage of an order from the RedeemData handed to Init. Init keeps that
 * object and the number of ads needed, writes the value and the tip once, then calls RefreshAdNum
 * and ShowTicks. Those two hold no counts of their own, so calling them again is enough to show a
 * changed order.
 */
#include "cashout/shop/RedeemItemStatePPCondi.h"

#include <utility>

#include "cashout/shop/RedeemItemState.h"
#include "framework/time/ExtraTime.h"
#include "framework/util/GameEx.h"
#include "game/consts/GameConst.h"
#include "game/consts/VexaHelper.h"
#include "platform/core/Format.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"

namespace Game {


void RedeemItemStatePPCondi::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"TMCash", "TMCountDown", "TxtCondiTip", "TxtAdProg", "AdProg", "ItemProg",
                                        "go_ADButton"},
                               "RedeemItemStatePPCondi");
    TMCash = context.ReadComponent<::UI::Text>(fields, "TMCash");
    TMCountDown = context.ReadComponent<::UI::Text>(fields, "TMCountDown");
    TxtCondiTip = context.ReadComponent<::UI::Text>(fields, "TxtCondiTip");
    TxtAdProg = context.ReadComponent<::UI::Text>(fields, "TxtAdProg");
    AdProg = context.ReadComponent<::UI::Image>(fields, "AdProg");
    ItemProg = context.ReadComponent<::UI::Image>(fields, "ItemProg");
    go_ADButton = context.ReadComponent<XScaleButton>(fields, "go_ADButton");
    if (go_ADButton != nullptr) {
        go_ADButton->OnClick().AddListener([this] { OnADClick(); });
    }
}

void RedeemItemStatePPCondi::Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData) {
    _redeemDb = std::move(redeemData);
    // The button on the widget's own object wins over the one from the fields; without it the
    // field's button stays.
    if (auto* own = gameObject().GetComponent<XScaleButton>()) {
        go_ADButton = own;
    }
    _adNeed = VexaHelper::GetConditionNumber(item, GameConst::Condi_Ad, 0);
    if (TMCash != nullptr) {
        TMCash->SetText(GameEx::FormatCash(item.value, true, "$"));
    }
    if (TxtCondiTip != nullptr) {
        // The template is translated before the number goes in, so the lookup text is the same for
        // every need.
        TxtCondiTip->SetText(Core::Format(GameEx::ToLan(_condiTipLan), _adNeed));
    }
    RefreshAdNum();
    ShowTicks();
}

bool RedeemItemStatePPCondi::RefreshAdNum() {
    const int32_t n = _redeemDb ? _redeemDb->AdNumber_Condi : 0;
    if (AdProg != nullptr) {
        AdProg->SetFillAmount(RedeemItemState::Share(n, _adNeed));
        // Nested because it reads the fill just set on AdProg. It covers the lower half of its
        // range: AdProg at 0.6 gives 0.3, and a full AdProg gives 0.5.
        if (ItemProg != nullptr) {
            ItemProg->SetFillAmount(AdProg->fillAmount() * 0.5f);
        }
    }
    if (TxtAdProg != nullptr) {
        TxtAdProg->SetText(Core::Format("{0}/{1}", n, _adNeed));
    }
    // A need of 0 counts as reached at once, even without an order.
    return n >= _adNeed;
}

bool RedeemItemStatePPCondi::ShowTicks() {
    // Without an order the countdown gets 0 as its end time.
    return RedeemItemState::ShowCountDown(TMCountDown, _redeemDb ? _redeemDb->ExchangeTicksCondi : 0);
}

void RedeemItemStatePPCondi::OnADClick() { RedeemItemState::ShowRedeemAdOrTip(_tasks); }

}  // namespace Game
