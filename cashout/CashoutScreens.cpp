#include "cashout/CashoutScreens.h"

#include "cashout/account/UIVexaAMAccount.h"
#include "cashout/account/UIVexaPPAccount.h"
#include "cashout/cashout/UIVexaAMCashout.h"
#include "cashout/cashout/UIVexaPPCashout.h"
#include "cashout/collect/UIVexaCollectAM.h"
#include "cashout/collect/UIVexaCollectPP.h"
#include "cashout/wallet/UIVexaAMWalletPre.h"
#include "cashout/wallet/UIVexaPPWalletPre.h"
#include "game/ui/UITypes.h"

namespace Game {

void RegisterCashoutScreens() {
    RegisterScreenType<UIVexaCollectPP>("UIVexaCollectPP");
    RegisterScreenType<UIVexaCollectAM>("UIVexaCollectAM");
    RegisterScreenType<UIVexaPPAccount>("UIVexaPPAccount");
    RegisterScreenType<UIVexaAMAccount>("UIVexaAMAccount");
    RegisterScreenType<UIVexaPPWalletPre>("UIVexaPPWalletPre");
    RegisterScreenType<UIVexaAMWalletPre>("UIVexaAMWalletPre");
    RegisterScreenType<UIVexaPPCashout>("UIVexaPPCashout");
    RegisterScreenType<UIVexaAMCashout>("UIVexaAMCashout");
}

}  // namespace Game
