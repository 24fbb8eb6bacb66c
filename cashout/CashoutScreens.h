#pragma once
// The cash-out screens by class name, for those that open them by name from below this subsystem (the
// HUD bar, the host): "UIVexaCollectPP", "UIVexaCollectAM", "UIVexaPPAccount", "UIVexaAMAccount",
// "UIVexaPPWalletPre", "UIVexaAMWalletPre", "UIVexaPPCashout", "UIVexaAMCashout", "UIVexaShopPP",
// "UIVexaShopAM", "UIVexaCouponTip", "UIVexaTrophyPP", "UIVEXARedeemGift", "UIVEXARedeemGiftDialog",
// "UIVexaFragRedeem", "UIVexaAccountFrag"; and the rows' widgets as components. Idempotent; the boot
// calls it after RegisterUITypes().

namespace Game {

void RegisterCashoutScreens();

}  // namespace Game
