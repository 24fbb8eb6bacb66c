/*
 * Displays an order under review: its amount, texts, countdown and progress towards finishing
 * faster through ads. Init stores the shared order and fills the widget, after which the owning
 * row calls ShowTicks and RefreshAdNum again and acts on their results. The _DA variant also draws
 * the progress as a bar and a count.
 */
#include "cashout/shop/RedeemItemStateActiveOrder.h"

#include <cmath>
#include <utility>

#include "cashout/shop/RedeemItemState.h"
#include "framework/extra/Services.h"
#include "framework/util/GameEx.h"
#include "game/config/IConfig.h"
#include "platform/core/Format.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace Game {

void RedeemItemStateActiveOrder::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"TMCash", "TxtReward", "TMCountDown", "TxtTitle", "TxtTip", "go_ADButton"},
                               "RedeemItemStateActiveOrder");
    TMCash = context.ReadComponent<::UI::Text>(fields, "TMCash");
    TxtReward = context.ReadComponent<::UI::Text>(fields, "TxtReward");
    TMCountDown = context.ReadComponent<::UI::Text>(fields, "TMCountDown");
    TxtTitle = context.ReadComponent<::UI::Text>(fields, "TxtTitle");
    TxtTip = context.ReadComponent<::UI::Text>(fields, "TxtTip");
    go_ADButton = context.ReadComponent<XScaleButton>(fields, "go_ADButton");
}

int32_t RedeemItemStateActiveOrder::FasterNeed() {
    auto config = Norvik::Extra::Services::Find<IConfig>();
    // Without a config the need is 0, so a count of 0 already satisfies RefreshAdNum.
    return config && config->Global() ? config->Global()->RedeemFasterAdNumber() : 0;
}

void RedeemItemStateActiveOrder::Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData) {
    _redeemDb = std::move(redeemData);
    // Fractions are cut, not rounded: a value of 9.99 shows as 9 and "x 9".
    const auto whole = static_cast<int64_t>(std::floor(item.value));
    if (TMCash != nullptr) {
        TMCash->SetText(Core::Format("{0}", whole));
    }
    if (TxtReward != nullptr) {
        TxtReward->SetText(Core::Format("x {0}", whole));
    }
    if (TxtTitle != nullptr) {
        TxtTitle->SetText(GameEx::ToLan(TitleText()));
    }
    if (TxtTip != nullptr) {
        TxtTip->SetText(GameEx::ToLan(TipText()));
    }
    // Init runs again on the same widget when a review restarts. Without the flag each run would
    // add a listener, and one click would ask for several ads.
    if (go_ADButton != nullptr && !_buttonBound) {
        _buttonBound = true;
        go_ADButton->OnClick().AddListener([this] { OnADClick(); });
    }
    // Both results are dropped here, as the calls serve to draw the current progress and time. The
    // order must already be stored, since ShowTicks reads its stamp.
    RefreshAdNum();
    ShowTicks();
}

bool RedeemItemStateActiveOrder::RefreshAdNum() { return FasterCount() >= FasterNeed(); }

bool RedeemItemStateActiveOrder::ShowTicks() {
    // No order counts as stamp 0, which is long past, so the result is false.
    return RedeemItemState::ShowCountDown(TMCountDown, _redeemDb ? _redeemDb->ExchangeTicksActiveOrder : 0);
}

void RedeemItemStateActiveOrder::OnADClick() { RedeemItemState::ShowRedeemAdOrTip(_tasks); }

std::string RedeemItemStateActiveOrder_DA::TipText() const { return Core::Format(DailyTip, FasterNeed()); }

bool RedeemItemStateActiveOrder_DA::RefreshAdNum() {
    const int32_t n = FasterCount();
    const int32_t need = FasterNeed();
    // The path must match the template's node names exactly, spelling included. A missing node
    // just skips its drawing and leaves the result unchanged.
    Scene::Transform* bar = gameObject().transform().Find("FassterBar/Prog");
    if (auto* prog = bar != nullptr ? bar->gameObject().GetComponent<::UI::Image>() : nullptr) {
        // With 3 of 5 ads the bar fills to 0.6 and the text reads "3/5". Extra ads keep the bar at
        // 1 while the text shows the real count, such as "6/5".
        prog->SetFillAmount(RedeemItemState::Share(n, need));
    }
    Scene::Transform* txt = gameObject().transform().Find("FassterBar/TxtProg");
    if (auto* text = txt != nullptr ? txt->gameObject().GetComponent<::UI::Text>() : nullptr) {
        text->SetText(Core::Format("{0}/{1}", n, need));
    }
    return n >= need;
}

}  // namespace Game
