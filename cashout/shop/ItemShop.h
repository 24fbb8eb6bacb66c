#pragma once
// ItemShop: a row of a redeem shop: one redeem item and its order, run through ERedeemState (no order,
// the ad window that activates a new order, the review countdown, the finished order waiting to go).
// The shop attaches it to its copy of the row template, calls Init once, ticks OnUpdateSec each second
// and OnRedeem when the item was redeemed; every "EventRedeemAdNumberRefresh" redraws the row.
// The row holds the shop record's own order object, so it reads what the redeem controller counted.
// ItemShopPP and ItemShopAM differ in the currency written on a review restart and the cash-out screen
// a click opens.
#include <map>
#include <memory>
#include <string>

#include "cashout/shop/RedeemItemStateActiveOrder_PP.h"
#include "cashout/shop/RedeemItemStatePPCondi.h"
#include "framework/behaviour/CBehaviour.h"
#include "framework/widget/XScaleButton.h"
#include "game/data/ERedeemState.h"
#include "game/data/RedeemData.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/vexa/VexaItem.h"

namespace Norvik::Extra::UI {
class IUI;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace cfg::Game {
class TbGlobalConfig;
}

namespace Game {

struct ShopEntity;
class IConfig;

class ItemShop : public Casual::CBehaviour {
public:
    static constexpr const char* RefreshEvent = "EventRedeemAdNumberRefresh";
    static constexpr const char* WaitDesTip = "The Gift Card are processing. Please wait in patient.";

    // Bound from the row template.
    XScaleButton* go_BtnRedeem = nullptr;
    ::UI::Text* go_TxtCash = nullptr;
    Scene::RectTransform* go_StateNormal = nullptr;
    RedeemItemStatePPCondi* go_StateAdCondi = nullptr;
    RedeemItemStateActiveOrder_PP* go_StateActiveOrder = nullptr;
    ::UI::Image* go_StateWaitDes = nullptr;
    ::UI::Text* go_TxtWaitDesTip = nullptr;
    ::UI::Text* go_TxtWaitDesCash = nullptr;

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoDestroy() override;

    const VexaNS::VexaItem& VexaItem() const { return _vexaItem; }
    ERedeemState CurState() const { return _curState; }

    void Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemDbData);
    void CheckState();
    void SwitchState(ERedeemState redeemState);
    void OnRedeem();
    void OnUpdateSec();
    void CheckAutoSwitchToDissaper();
    void OnAdRefreshHandler(const std::any& obj);
    Async::Task<> OnRedeemClick();
    void AwaitRelayout();
    void OnAutoSwitchToAdCondi();

protected:
    virtual std::string Currency() const = 0;
    virtual Async::Task<> OpenCashout(const VexaNS::VexaItem& item) = 0;

    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;

private:
    void RemoveOrder();
    // The active widget's order once its review has run out; else the countdown is redrawn and none.
    std::shared_ptr<RedeemData> RanOutReview(int64_t now);
    int64_t GlobalSeconds(int64_t (cfg::Game::TbGlobalConfig::*setting)() const) const;

    VexaNS::VexaItem _vexaItem;
    std::shared_ptr<RedeemData> _redeemDbData;
    ERedeemState _curState = ERedeemState::ENormal;
    std::shared_ptr<ShopEntity> _shopExecute;
    std::map<ERedeemState, Scene::Component*> _dicState;
    Scene::RectTransform* _rowRect = nullptr;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<IConfig> _config;
    Core::Subscription _adRefresh;
};

}  // namespace Game
