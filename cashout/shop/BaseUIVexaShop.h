#pragma once
// BaseUIVexaShop: an earlier form of the PayPal shop that nothing opens and that has no template of its
// own: the PayPal list with the task-reward items always listed, a rule button that does nothing, and
// labels for the balance of its currency (none is set, so 0) and for the redeem tickets.
#include <string>

#include "cashout/shop/ItemShopPP.h"
#include "cashout/shop/UIVexaShop.h"
#include "game/consts/GameConst.h"

namespace Game {

class BaseUIVexaShop final : public UIVexaShop {
public:
    XScaleButton* m_BtnRule = nullptr;
    XLabel* m_LablePP = nullptr;
    XLabel* m_LabelTick = nullptr;

    BaseUIVexaShop() : UIVexaShop("") {}
    std::string UIName() const override { return UIBaseModel::UIName(); }
    void BindFields(Casual::FieldBinder& b) override;
    void DoAwake() override;
    void ShowCurrencies() override;

protected:
    const std::vector<VexaNS::VexaItem>& MayShowItems() const override { return GameConst::GetShopPPMayShowItems(); }
    std::shared_ptr<ItemShop> CreateRow() const override { return std::make_shared<ItemShopPP>(); }
    bool HeldBack(const VexaNS::VexaItem& item, bool ordered) const override {
        return !ordered && item.name == GameConst::VexaItemNameAll;
    }
};

}  // namespace Game
