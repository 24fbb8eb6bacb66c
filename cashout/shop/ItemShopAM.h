/*
 * Fits the shared shop row to the Amazon currency and cash-out screen, which receives the item as
 * its one argument. OpenCashout relies on its caller having checked _ui.
 */
#pragma once

#include "cashout/cashout/UIVexaAMCashout.h"
#include "cashout/shop/ItemShop.h"
#include "framework/ui/IUI.h"
#include "game/consts/GameConst.h"

namespace Game {

// A row of the Amazon shop.
class ItemShopAM final : public ItemShop {
protected:
    std::string Currency() const override { return GameConst::CURRENCY_AM; }
    Async::Task<> OpenCashout(const VexaNS::VexaItem& item) override {
        Norvik::Extra::UI::Args args;
        args.emplace_back(item);
        co_await _ui->OpenUIAsync<UIVexaAMCashout>(args);
    }
};

}  // namespace Game
