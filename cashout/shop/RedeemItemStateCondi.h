#pragma once
// RedeemItemStateCondi: an ad-condition widget that no row uses: the value in the cash service's
// two-decimal text, the condition text, one bar and the window's countdown. Its button is bound to
// OnADClick at Init. RedeemItemStateCondi_DA is the variant that finds its parts by child names.
#include <memory>
#include <string>

#include "cashout/shop/RedeemItemStatePPCondi.h"
#include "framework/widget/XScaleButton.h"
#include "game/data/RedeemData.h"
#include "platform/async/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/vexa/VexaItem.h"

namespace Game {

class RedeemItemStateCondi : public Scene::Component {
public:
    static constexpr const char* CondiTip = RedeemItemStatePPCondi::CondiTip;

    ::UI::Text* TMCash = nullptr;
    ::UI::Text* TMCountDown = nullptr;
    ::UI::Text* TxtCondiTip = nullptr;
    ::UI::Text* TxtAdProg = nullptr;
    ::UI::Image* AdProg = nullptr;
    XScaleButton* go_ADButton = nullptr;

    int32_t AdNeed() const { return _adNeed; }
    const std::shared_ptr<RedeemData>& RedeemDb() const { return _redeemDb; }

    virtual void Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData);
    bool RefreshAdNum();
    bool ShowTicks();
    void OnADClick();

    // Fields: "TMCash", "TMCountDown", "TxtCondiTip", "TxtAdProg" (texts), "AdProg" (a filled image),
    // "go_ADButton" (an XScaleButton). All optional.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

protected:
    virtual void ShowValue(const VexaNS::VexaItem& item);

private:
    int32_t _adNeed = 0;
    std::shared_ptr<RedeemData> _redeemDb;
    bool _buttonBound = false;
    Async::TaskScope _tasks;
};

class RedeemItemStateCondi_DA final : public RedeemItemStateCondi {
public:
    ::UI::Text* TxtCash = nullptr;  // the reward count

    // Takes its parts from the children "TxtAmount", "TxtCash", "txtTime", "TxtCondi", "CondiBar/TxtProg"
    // and "CondiBar/Prog" (each may be missing), then fills them.
    void Init(const VexaNS::VexaItem& item, std::shared_ptr<RedeemData> redeemData) override;

protected:
    void ShowValue(const VexaNS::VexaItem& item) override;
};

}  // namespace Game
