#pragma once
// RedeemItemStateActiveOrder_PP: the review stage of a shop row's order: the value, the review's
// countdown, and the rewarded ads that finish the review at once.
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

class IConfig;

class RedeemItemStateActiveOrder_PP : public Scene::Component {
public:
    static constexpr const char* AdTip = "Watch <color=#8FE476> {0}</color> videos to apply directly without waiting";

    ::UI::Text* TMCash = nullptr;
    ::UI::Text* TMCountDown = nullptr;
    ::UI::Text* TxtCondiTip = nullptr;
    ::UI::Text* TxtProg = nullptr;
    ::UI::Image* ProgTop = nullptr;
    ::UI::Image* ProgBot = nullptr;
    XScaleButton* go_ADButton = nullptr;

    RedeemItemStateActiveOrder_PP() : _lanAdTip(AdTip) {}

    const std::shared_ptr<RedeemData>& RedeemDb() const { return _redeemDb; }

    void Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData);
    // True once the counted fast-finish ads reach RedeemFasterAdNumber.
    bool RefreshAdNum();
    // True while the review has not run out.
    bool ShowTicks();
    // Shows a rewarded ad for "RedeemAD" without a readiness test (the ad service waits and gives up).
    void OnADClick();

    // Fields: "TMCash", "TMCountDown", "TxtCondiTip", "TxtProg" (texts), "ProgTop", "ProgBot" (filled
    // images), "go_ADButton" (an XScaleButton bound to OnADClick). All optional.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    int32_t FasterNeed() const;

    std::string _lanAdTip;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<RedeemData> _redeemDb;
    // The ad shows it started; they end with the widget.
    Async::TaskScope _tasks;
};

}  // namespace Game
