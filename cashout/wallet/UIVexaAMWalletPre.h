/*
 * Supplies the Amazon side of the wallet countdown: the base class runs the screen and asks these
 * overrides for the currency, the stored finish stamp, the account check and the account screen to
 * open.
 */
#pragma once

#include "cashout/account/UIVexaAMAccount.h"
#include "cashout/wallet/UIVexaWalletPre.h"
#include "framework/ui/IUI.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"

namespace Game {

// The Amazon wallet countdown: AMWalletPreFinishTimeStamp, AmEmail.
class UIVexaAMWalletPre final : public UIVexaWalletPre {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaAMWalletPre.prefab";

    std::string UIName() const override { return "UIVexaAMWalletPre"; }

protected:
    std::string Currency() const override { return GameConst::CURRENCY_AM; }
    bool IsFilled(const ShopEntity& shop) const override { return shop.IsFilledAMEmail(); }
    int64_t FinishStamp(const ShopEntity& shop) const override { return shop.AMWalletPreFinishTimeStamp; }
    std::string FillTitle() const override { return "Fill in Amazon account"; }
    // The base's click handler tests _ui before it starts this task.
    Async::Task<> OpenAccount() override { co_await _ui->OpenUIAsync<UIVexaAMAccount>(); }
};

}  // namespace Game
