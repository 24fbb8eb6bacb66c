#pragma once
// RedeemItemStatePPCondi: the ad-condition stage of a shop row's order: the value, the window's
// countdown, how many rewarded ads activate the order and how many are counted. The order is the shop
// record's own object, so each redraw reads what the redeem controller counted.
#include <memory>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/data/RedeemData.h"
#include "platform/async/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/vexa/VexaItem.h"

namespace Game {

class RedeemItemStatePPCondi : public Scene::Component {
public:
    static constexpr const char* CondiTip = "You must watch <color=#8FE476> {0}</color> videos to activate order";

    ::UI::Text* TMCash = nullptr;
    ::UI::Text* TMCountDown = nullptr;
    ::UI::Text* TxtCondiTip = nullptr;
    ::UI::Text* TxtAdProg = nullptr;
    ::UI::Image* AdProg = nullptr;
    ::UI::Image* ItemProg = nullptr;
    XScaleButton* go_ADButton = nullptr;

    RedeemItemStatePPCondi() : _condiTipLan(CondiTip) {}

    int32_t AdNeed() const { return _adNeed; }
    const std::shared_ptr<RedeemData>& RedeemDb() const { return _redeemDb; }

    void Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData);
    // True once the counted ads reach AdNeed.
    bool RefreshAdNum();
    // True while the window has not closed.
    bool ShowTicks();
    // Shows a rewarded ad for "RedeemAD" when one is ready, else the tip "NO ADS".
    void OnADClick();

    // Fields: "TMCash", "TMCountDown", "TxtCondiTip", "TxtAdProg" (texts), "AdProg", "ItemProg" (filled
    // images), "go_ADButton" (an XScaleButton; its click is bound to OnADClick, as the row template
    // binds it). All optional.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    std::string _condiTipLan;
    int32_t _adNeed = 0;
    std::shared_ptr<RedeemData> _redeemDb;
    // The ad shows it started; they end with the widget.
    Async::TaskScope _tasks;
};

}  // namespace Game
