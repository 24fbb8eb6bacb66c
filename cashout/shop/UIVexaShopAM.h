/*
 * Gives the shared shop base its Amazon currency, item list and row class; building and updating
 * the rows stay in the base.
 */
#pragma once

#include "cashout/shop/ItemShopAM.h"
#include "cashout/shop/UIVexaShop.h"
#include "game/consts/GameConst.h"

namespace Game {

// The Amazon redeem shop.
class UIVexaShopAM final : public UIVexaShop {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaShopAM.prefab";

    UIVexaShopAM() : UIVexaShop(GameConst::CURRENCY_AM) {}
    std::string UIName() const override { return "UIVexaShopAM"; }

protected:
    const std::vector<VexaNS::VexaItem>& MayShowItems() const override { return GameConst::GetShopAMMayShowItems(); }
    // Returns a new row per call, since each template copy gets its own.
    std::shared_ptr<ItemShop> CreateRow() const override { return std::make_shared<ItemShopAM>(); }
};

}  // namespace Game
