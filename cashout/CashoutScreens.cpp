/*
 * Binds the names of the cash-out screens and of their row widgets to the C++ classes behind them,
 * so that code holding only a string can ask for one. Screens go through RegisterScreenType and
 * row widgets through RegisterComponentOnce, under strings spelled exactly like the classes. The
 * function keeps no state and returns nothing; its whole effect lies in the registrations, so it
 * has to run before the first lookup by name.
 */
#include "cashout/CashoutScreens.h"

#include "cashout/account/UIVexaAMAccount.h"
#include "cashout/account/UIVexaPPAccount.h"
#include "cashout/cashout/UIVexaAMCashout.h"
#include "cashout/cashout/UIVexaPPCashout.h"
#include "cashout/collect/UIVexaCollectAM.h"
#include "cashout/collect/UIVexaCollectPP.h"
#include "cashout/fragment/ItemFragRedeem.h"
#include "cashout/fragment/UIVexaAccountFrag.h"
#include "cashout/fragment/UIVexaFragRedeem.h"
#include "cashout/scatter/RedeemGiftItem.h"
#include "cashout/scatter/UIVEXARedeemGift.h"
#include "cashout/scatter/UIVEXARedeemGiftDialog.h"
#include "cashout/shop/RedeemItemStateActiveOrder.h"
#include "cashout/shop/RedeemItemStateActiveOrder_PP.h"
#include "cashout/shop/RedeemItemStateCondi.h"
#include "cashout/shop/RedeemItemStatePPCondi.h"
#include "cashout/shop/UIVexaCouponTip.h"
#include "cashout/shop/UIVexaShopAM.h"
#include "cashout/shop/UIVexaShopPP.h"
#include "cashout/trophy/ItemPPReward.h"
#include "cashout/trophy/UIVexaTrophyPP.h"
#include "cashout/wallet/UIVexaAMWalletPre.h"
#include "cashout/wallet/UIVexaPPWalletPre.h"
#include "game/ui/UITypes.h"

namespace Game {

void RegisterCashoutScreens() {
    // The string is the lookup key, not a label: renaming a class without its string still
    // compiles, and the mismatch shows only when something asks for the name.
    RegisterScreenType<UIVexaCollectPP>("UIVexaCollectPP");
    RegisterScreenType<UIVexaCollectAM>("UIVexaCollectAM");
    RegisterScreenType<UIVexaPPAccount>("UIVexaPPAccount");
    RegisterScreenType<UIVexaAMAccount>("UIVexaAMAccount");
    RegisterScreenType<UIVexaPPWalletPre>("UIVexaPPWalletPre");
    RegisterScreenType<UIVexaAMWalletPre>("UIVexaAMWalletPre");
    RegisterScreenType<UIVexaPPCashout>("UIVexaPPCashout");
    RegisterScreenType<UIVexaAMCashout>("UIVexaAMCashout");
    RegisterScreenType<UIVexaShopPP>("UIVexaShopPP");
    RegisterScreenType<UIVexaShopAM>("UIVexaShopAM");
    RegisterScreenType<UIVexaCouponTip>("UIVexaCouponTip");
    RegisterScreenType<UIVexaTrophyPP>("UIVexaTrophyPP");
    // These two keys carry VEXA in capitals, like their classes; a caller has to copy that
    // spelling.
    RegisterScreenType<UIVEXARedeemGift>("UIVEXARedeemGift");
    RegisterScreenType<UIVEXARedeemGiftDialog>("UIVEXARedeemGiftDialog");
    RegisterScreenType<UIVexaFragRedeem>("UIVexaFragRedeem");
    RegisterScreenType<UIVexaAccountFrag>("UIVexaAccountFrag");
    RegisterComponentOnce<ItemPPReward>("ItemPPReward");
    RegisterComponentOnce<RedeemGiftItem>("RedeemGiftItem");
    RegisterComponentOnce<ItemFragRedeem>("ItemFragRedeem");
    RegisterComponentOnce<RedeemItemStatePPCondi>("RedeemItemStatePPCondi");
    RegisterComponentOnce<RedeemItemStateCondi>("RedeemItemStateCondi");
    // The _DA types have no include of their own above; their declarations arrive through the
    // other listed headers.
    RegisterComponentOnce<RedeemItemStateCondi_DA>("RedeemItemStateCondi_DA");
    RegisterComponentOnce<RedeemItemStateActiveOrder>("RedeemItemStateActiveOrder");
    RegisterComponentOnce<RedeemItemStateActiveOrder_DA>("RedeemItemStateActiveOrder_DA");
    RegisterComponentOnce<RedeemItemStateActiveOrder_PP>("RedeemItemStateActiveOrder_PP");
}

}  // namespace Game
