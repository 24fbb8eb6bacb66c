#pragma once
// UIVexaShop: a redeem shop of one cash currency: one row per redeemable item, each showing the state
// of its order; both balances; every row ticked once a second; the row of a just-redeemed item re-read.
// Opened by the HUD bar with the currency name as argument, which the screen does not read: its
// currency is fixed by the class. Modal. UIVexaShopPP and UIVexaShopAM differ in name, currency, item
// list, row class and the return click's log line.
#include <memory>
#include <string>
#include <vector>

#include "cashout/shop/ItemShop.h"
#include "framework/widget/XLabel.h"
#include "framework/widget/XScaleButton.h"
#include "game/data/RedeemData.h"
#include "game/ui/UIBaseModel.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/ui/ScrollRect.h"
#include "services/vexa/VexaItem.h"

namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game {

struct ShopEntity;

class UIVexaShop : public UI::UIBaseModel {
public:
    // Bound from the template.
    XScaleButton* m_BtnReturn = nullptr;
    ::UI::ScrollRect* m_ScrollView = nullptr;
    XLabel* m_PPLabel = nullptr;
    XLabel* m_AMLabel = nullptr;
    Scene::GameObject* m_ItemShop = nullptr;  // the row template, copied once per row

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;

    // Builds every row; the argument is not read. Completes before it returns.
    virtual Async::Task<> ShowList(std::string currency);
    virtual void TryCreateItem(std::shared_ptr<RedeemData> redeemDbData, VexaNS::VexaItem item);
    virtual void OnReturnClick();
    void OnRuleClick() {}
    virtual void ShowCurrencies();
    void OnIntervalHandler(int64_t tick);
    void OnFxMoneyHandler(const std::any& payload);
    void OnRedeemItemHandler(const std::any& payload);

    // The rows in creation order.
    const std::vector<std::shared_ptr<ItemShop>>& Items() const { return _items; }

protected:
    explicit UIVexaShop(std::string currency) : _currency(std::move(currency)) {}

    virtual const std::vector<VexaNS::VexaItem>& MayShowItems() const = 0;
    virtual std::shared_ptr<ItemShop> CreateRow() const = 0;
    // Whether the item gets no row: the game's own items (GameConst::CustomVexaItemNames) without an order.
    virtual bool HeldBack(const VexaNS::VexaItem& item, bool ordered) const;
    const std::string& ShopCurrency() const { return _currency; }

    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;

    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;

private:
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<ShopEntity> _shopEntity;
    const std::string _currency;
    Core::Subscription _observable;
    Core::Subscription _fxMoney;
    Core::Subscription _redeemOne;
    std::vector<std::shared_ptr<ItemShop>> _items;
};

}  // namespace Game
