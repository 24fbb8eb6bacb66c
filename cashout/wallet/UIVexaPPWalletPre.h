/*
 * Supplies the PayPal side of the wallet countdown: the base class keeps the clock and the
 * widgets, and these overrides tell it which balance, stamp, email and account screen to use.
 */
#pragma once

#include "cashout/account/UIVexaPPAccount.h"
#include "cashout/wallet/UIVexaWalletPre.h"
#include "framework/ui/IUI.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"

namespace Game {

// The PayPal wallet countdown: PPWalletPreFinishTimeStamp, PPEmail.
class UIVexaPPWalletPre final : public UIVexaWalletPre {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaPPWalletPre.prefab";

    std::string UIName() const override { return "UIVexaPPWalletPre"; }

protected:
    std::string Currency() const override { return GameConst::CURRENCY_PP; }
    bool IsFilled(const ShopEntity& shop) const override { return shop.IsFilledPPEmail(); }
    // Stays 0 until a first wait is stamped; the base shows 0 as a finished countdown.
    int64_t FinishStamp(const ShopEntity& shop) const override { return shop.PPWalletPreFinishTimeStamp; }
    std::string FillTitle() const override { return "Fill in PayPal account"; }
    Async::Task<> OpenAccount() override { co_await _ui->OpenUIAsync<UIVexaPPAccount>(); }
};

}  // namespace Game
