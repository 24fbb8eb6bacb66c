/*
 * Registers the spin game's row and place components and its screens, each under a text name. Keep
 * a name in step with the templates and callers that use it when a class is renamed.
 */
#include "minigames/spin/SpinTypes.h"

#include "game/ui/UITypes.h"
#include "minigames/spin/ItemPlace.h"
#include "minigames/spin/ItemPlaceGraphics.h"
#include "minigames/spin/ItemRewardInfo.h"
#include "minigames/spin/ItemSpinRedeem.h"
#include "minigames/spin/UISpinRedeemReward.h"
#include "minigames/spin/UISpinTickRedeem.h"
#include "minigames/spin/UIVexaSpin.h"
#include "minigames/spin/UIVexaSpinReward.h"

namespace Game {

void RegisterSpinTypes() {
    // Components go through the Once form, so calling this function again does not register them
    // twice.
    RegisterComponentOnce<ItemPlace>("ItemPlace");
    RegisterComponentOnce<ItemPlaceGraphics>("ItemPlaceGraphics");
    RegisterComponentOnce<ItemRewardInfo>("ItemRewardInfo");
    RegisterComponentOnce<ItemSpinRedeem>("ItemSpinRedeem");
    RegisterScreen<UIVexaSpin>("UIVexaSpin");
    RegisterScreen<UIVexaSpinReward>("UIVexaSpinReward");
    RegisterScreen<UISpinTickRedeem>("UISpinTickRedeem");
    RegisterScreen<UISpinRedeemReward>("UISpinRedeemReward");
}

}  // namespace Game
