/*
 * Supplies the PayPal currency, item list and row class to the shared shop base, which does the
 * building and updating.
 */
#pragma once

#include "cashout/shop/ItemShopPP.h"
#include "cashout/shop/UIVexaShop.h"
#include "game/consts/GameConst.h"

namespace Game {

// The PayPal redeem shop.
class UIVexaShopPP : public UIVexaShop {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaShopPP.prefab";

    UIVexaShopPP() : UIVexaShop(GameConst::CURRENCY_PP) {}
    std::string UIName() const override { return "UIVexaShopPP"; }
    // Defined in UIVexaShop.cpp, next to the base version that it calls.
    void OnReturnClick() override;

protected:
    const std::vector<VexaNS::VexaItem>& MayShowItems() const override { return GameConst::GetShopPPMayShowItems(); }
    std::shared_ptr<ItemShop> CreateRow() const override { return std::make_shared<ItemShopPP>(); }
};

}  // namespace Game
