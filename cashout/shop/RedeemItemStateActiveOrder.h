#pragma once
// RedeemItemStateActiveOrder: a review widget that no row uses: the value as a whole number, a reward
// count "x {0}", a title and tip, and the review countdown. Its button is bound to OnADClick at Init
// and acts as the condition widget's does. RedeemItemStateActiveOrder_DA has the daily-limit title, a
// tip with the fast-finish need and the bar "FassterBar/Prog" with "FassterBar/TxtProg".
#include <memory>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/data/RedeemData.h"
#include "platform/async/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"
#include "services/vexa/VexaItem.h"

namespace Game {

class RedeemItemStateActiveOrder : public Scene::Component {
public:
    static constexpr const char* Title = "The order is under review\nreview completed within";
    static constexpr const char* Tip = "Watch a video will reduce  the review time by  <color=#00FF00>30</color> minutes";

    ::UI::Text* TMCash = nullptr;
    ::UI::Text* TxtReward = nullptr;
    ::UI::Text* TMCountDown = nullptr;
    ::UI::Text* TxtTitle = nullptr;
    ::UI::Text* TxtTip = nullptr;
    XScaleButton* go_ADButton = nullptr;

    const std::shared_ptr<RedeemData>& RedeemDb() const { return _redeemDb; }

    void Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData);
    virtual bool RefreshAdNum();
    bool ShowTicks();
    void OnADClick();

    // Fields: "TMCash", "TxtReward", "TMCountDown", "TxtTitle", "TxtTip" (texts), "go_ADButton" (an
    // XScaleButton). All optional.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

protected:
    virtual std::string TitleText() const { return Title; }
    virtual std::string TipText() const { return Tip; }
    // The fast-finish need (RedeemFasterAdNumber; 0 without a configuration).
    static int32_t FasterNeed();
    int32_t FasterCount() const { return _redeemDb ? _redeemDb->AdNumberFastter : 0; }

private:
    std::shared_ptr<RedeemData> _redeemDb;
    bool _buttonBound = false;
    Async::TaskScope _tasks;
};

class RedeemItemStateActiveOrder_DA final : public RedeemItemStateActiveOrder {
public:
    static constexpr const char* DailyTitle =
        "The daily limit is 30 orders.All ordershave been sent out today and will be reset in";
    static constexpr const char* DailyTip = "Watch <color=#00FF00>{0}</color> videos to apply directly without waiting";

    bool RefreshAdNum() override;

protected:
    std::string TitleText() const override { return DailyTitle; }
    std::string TipText() const override;
};

}  // namespace Game
