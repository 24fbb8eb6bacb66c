#pragma once
// Registration of the spin game's screens ("UIVexaSpin", "UIVexaSpinReward", "UISpinTickRedeem",
// "UISpinRedeemReward") and of the components their templates carry ("ItemPlace", "ItemPlaceGraphics",
// "ItemRewardInfo", "ItemSpinRedeem"). Idempotent; call it after Game::RegisterUITypes().

namespace Game {

void RegisterSpinTypes();

}  // namespace Game
