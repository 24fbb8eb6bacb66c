/*
 * Draws the review stage of one order from a RedeemData it shares with its caller. Init stores the
 * configuration and the order first, then calls RefreshAdNum and ShowTicks, which both read them
 * and can be called again to redraw. A click only starts an ad; the count is not changed here, so
 * a new number shows at the next RefreshAdNum.
 */
#include "cashout/shop/RedeemItemStateActiveOrder_PP.h"

#include <utility>

#include "cashout/shop/RedeemItemState.h"
#include "framework/extra/Services.h"
#include "framework/time/ExtraTime.h"
#include "framework/util/GameEx.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "platform/core/Format.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "services/ad/IAD.h"

namespace Game {


void RedeemItemStateActiveOrder_PP::Deserialize(const nlohmann::json& fields,
                                                const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"TMCash", "TMCountDown", "TxtCondiTip", "TxtProg", "ProgTop", "ProgBot",
                                        "go_ADButton"},
                               "RedeemItemStateActiveOrder_PP");
    TMCash = context.ReadComponent<::UI::Text>(fields, "TMCash");
    TMCountDown = context.ReadComponent<::UI::Text>(fields, "TMCountDown");
    TxtCondiTip = context.ReadComponent<::UI::Text>(fields, "TxtCondiTip");
    TxtProg = context.ReadComponent<::UI::Text>(fields, "TxtProg");
    ProgTop = context.ReadComponent<::UI::Image>(fields, "ProgTop");
    ProgBot = context.ReadComponent<::UI::Image>(fields, "ProgBot");
    go_ADButton = context.ReadComponent<XScaleButton>(fields, "go_ADButton");
    if (go_ADButton != nullptr) {
        go_ADButton->OnClick().AddListener([this] { OnADClick(); });
    }
}

int32_t RedeemItemStateActiveOrder_PP::FasterNeed() const {
    // Gives 0 until Init has found a configuration with a Global part.
    return _config && _config->Global() ? _config->Global()->RedeemFasterAdNumber() : 0;
}

void RedeemItemStateActiveOrder_PP::Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData) {
    _config = Norvik::Extra::Services::Find<IConfig>();
    _redeemDb = std::move(redeemData);
    // A button on the widget's own object takes precedence over the one read from the fields.
    if (auto* own = gameObject().GetComponent<XScaleButton>()) {
        go_ADButton = own;
    }
    if (TMCash != nullptr) {
        TMCash->SetText(GameEx::FormatCash(item.value, true, "$"));
    }
    if (TxtCondiTip != nullptr) {
        // Translated while "{0}" is still in the text, so a translation has to keep that
        // placeholder to show the number.
        TxtCondiTip->SetText(Core::Format(GameEx::ToLan(_lanAdTip), FasterNeed()));
    }
    RefreshAdNum();
    ShowTicks();
}

bool RedeemItemStateActiveOrder_PP::RefreshAdNum() {
    const int32_t n = _redeemDb ? _redeemDb->AdNumberFastter : 0;
    const int32_t need = FasterNeed();
    const float share = RedeemItemState::Share(n, need);
    if (ProgBot != nullptr) {
        // The bottom bar runs over the upper half of its range: a share of 0.4 fills it to 0.7,
        // and a share of 0 leaves it at 0.5.
        ProgBot->SetFillAmount(share * 0.5f + 0.5f);
    }
    if (ProgTop != nullptr) {
        ProgTop->SetFillAmount(share);
    }
    if (TxtProg != nullptr) {
        TxtProg->SetText(Core::Format("{0}/{1}", n, need));
    }
    // Compares the raw counts, not the share: 4 of 5 is false, 5 of 5 is true, and a need of 0 is
    // met at once.
    return n >= need;
}

bool RedeemItemStateActiveOrder_PP::ShowTicks() {
    return RedeemItemState::ShowCountDown(TMCountDown, _redeemDb ? _redeemDb->ExchangeTicksActiveOrder : 0);
}

void RedeemItemStateActiveOrder_PP::OnADClick() {
    // Looked up at each click; without an ad service the click does nothing.
    if (auto ad = Norvik::Extra::Services::Find<Norvik::SDK::AD::IAD>()) {
        _tasks.Start(ad->ShowRewardAd(GameConst::RedeemAD, false));
    }
}

}  // namespace Game
