/*
 * Gives the order widgets one shared countdown display and one shared way to start the redeem ad
 * or show a tip.
 */
#include "cashout/shop/RedeemItemState.h"

#include "cashout/vexa/VexaUtil.h"
#include "framework/extra/Services.h"
#include "game/consts/GameConst.h"
#include "platform/async/TaskScope.h"
#include "platform/ui/Text.h"
#include "services/ad/IAD.h"

namespace Game::RedeemItemState {

bool ShowCountDown(::UI::Text* text, int64_t stamp) {
    if (text != nullptr) {
        text->SetText(Norvik::Extra::Utils::ExtraTime::FormatDHM(SecondsTo(stamp), ":"));
    }
    // The result does not depend on the text, so callers can test expiry without a label. A stamp
    // equal to now still counts as running.
    return stamp >= Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp();
}

void ShowRedeemAdOrTip(Async::TaskScope& tasks) {
    auto ad = Norvik::Extra::Services::Find<Norvik::SDK::AD::IAD>();
    if (ad && ad->IsRewardReady()) {
        tasks.Start(ad->ShowRewardAd(GameConst::RedeemAD, false));
        return;
    }
    VexaUtil::ShowTipMsg("NO ADS");
}

}  // namespace Game::RedeemItemState
