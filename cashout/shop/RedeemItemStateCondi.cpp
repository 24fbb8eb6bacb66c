/*
 * Shows an order's ad condition: value, tip, progress and countdown. Init runs the sequence: it
 * keeps the shared order, reads the number of ads needed, calls the virtual ShowValue, binds the
 * button once and then draws progress and time. The later redraws read the same order object
 * again. The second class only changes where the parts come from and how the value is written, and
 * leaves the rest to the base.
 */
#include "cashout/shop/RedeemItemStateCondi.h"

#include <cmath>
#include <utility>

#include "cashout/shop/RedeemItemState.h"
#include "framework/extra/Services.h"
#include "framework/util/GameEx.h"
#include "game/consts/GameConst.h"
#include "game/consts/VexaHelper.h"
#include "platform/core/Format.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Transform.h"
#include "services/fx/IFX.h"

namespace Game {

namespace {
template <class T>
T* ChildPart(Scene::GameObject& self, const char* path) {
    // The path may go down several levels, as "CondiBar/Prog" does; a missing child or a child
    // without the component both give null, which the drawing code skips.
    Scene::Transform* child = self.transform().Find(path);
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void RedeemItemStateCondi::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"TMCash", "TMCountDown", "TxtCondiTip", "TxtAdProg", "AdProg", "go_ADButton"},
                               "RedeemItemStateCondi");
    TMCash = context.ReadComponent<::UI::Text>(fields, "TMCash");
    TMCountDown = context.ReadComponent<::UI::Text>(fields, "TMCountDown");
    TxtCondiTip = context.ReadComponent<::UI::Text>(fields, "TxtCondiTip");
    TxtAdProg = context.ReadComponent<::UI::Text>(fields, "TxtAdProg");
    AdProg = context.ReadComponent<::UI::Image>(fields, "AdProg");
    go_ADButton = context.ReadComponent<XScaleButton>(fields, "go_ADButton");
}

void RedeemItemStateCondi::Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData) {
    _redeemDb = std::move(redeemData);
    // Has to be set before the tip and RefreshAdNum below, which both use it.
    _adNeed = VexaHelper::GetConditionNumber(item, GameConst::Condi_Ad, 0);
    ShowValue(item);
    if (TxtCondiTip != nullptr) {
        // Formatted first, then translated.
        TxtCondiTip->SetText(GameEx::ToLan(Core::Format(CondiTip, _adNeed)));
    }
    // Init may run again for another order; without the flag each run would add a listener and one
    // click would start several ads. The flag is set only once a button exists, so a later Init
    // can still bind.
    if (go_ADButton != nullptr && !_buttonBound) {
        _buttonBound = true;
        go_ADButton->OnClick().AddListener([this] { OnADClick(); });
    }
    RefreshAdNum();
    ShowTicks();
}

void RedeemItemStateCondi::ShowValue(const VexaNS::VexaItem& item) {
    auto fx = Norvik::Extra::Services::Find<Norvik::SDK::FX::IFX>();
    if (TMCash != nullptr) {
        TMCash->SetText(fx ? fx->CentToString(item.value) : Core::Format("{0:F}", item.value));
    }
}

bool RedeemItemStateCondi::RefreshAdNum() {
    const int32_t n = _redeemDb ? _redeemDb->AdNumber_Condi : 0;
    if (AdProg != nullptr) {
        AdProg->SetFillAmount(RedeemItemState::Share(n, _adNeed));
    }
    if (TxtAdProg != nullptr) {
        TxtAdProg->SetText(Core::Format("{0}/{1}", n, _adNeed));
    }
    // The result does not depend on the bar or text being present. Without an order the count is
    // 0, which still meets a need of 0.
    return n >= _adNeed;
}

bool RedeemItemStateCondi::ShowTicks() {
    return RedeemItemState::ShowCountDown(TMCountDown, _redeemDb ? _redeemDb->ExchangeTicksCondi : 0);
}

void RedeemItemStateCondi::OnADClick() { RedeemItemState::ShowRedeemAdOrTip(_tasks); }

void RedeemItemStateCondi_DA::Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData) {
    Scene::GameObject& self = gameObject();
    // The parts must be in place before the base Init, which draws through them and calls
    // ShowValue below. Each assignment replaces what Deserialize read, even with null; go_ADButton
    // is not looked up here and keeps its value.
    TMCash = ChildPart<::UI::Text>(self, "TxtAmount");
    TxtCash = ChildPart<::UI::Text>(self, "TxtCash");
    TMCountDown = ChildPart<::UI::Text>(self, "txtTime");
    TxtCondiTip = ChildPart<::UI::Text>(self, "TxtCondi");
    TxtAdProg = ChildPart<::UI::Text>(self, "CondiBar/TxtProg");
    AdProg = ChildPart<::UI::Image>(self, "CondiBar/Prog");
    RedeemItemStateCondi::Init(item, std::move(redeemData));
}

void RedeemItemStateCondi_DA::ShowValue(const VexaNS::VexaItem& item) {
    // Rounded down, so a value of 12.99 shows as "12" and "x 12", not more than the item is worth.
    const auto whole = static_cast<int64_t>(std::floor(item.value));
    if (TMCash != nullptr) {
        TMCash->SetText(Core::Format("{0}", whole));
    }
    if (TxtCash != nullptr) {
        TxtCash->SetText(Core::Format("x {0}", whole));
    }
}

}  // namespace Game
