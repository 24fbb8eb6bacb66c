#pragma once
// UIVexaCollect: the collect panel of one offered pop, opened by the redeem controller with the FXPanel
// as its one argument. A direct pop is claimed for free; any other pays after a rewarded ad placed under
// the pop's unit id. A modal screen: the board is locked while it is open. The panel's "ADEvent" handler is
// registered when it opens, so it runs before the cash service's: a pop paid here is collected here.
// Turning the pop down neither collects nor cancels it: it stays pending in the cash service.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event/IEvent.h"
#include "framework/widget/XProg.h"
#include "framework/widget/XScaleButton.h"
#include "game/interfaces/FXResult.h"
#include "game/ui/UIBaseModel.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/fx/FXPanel.h"

namespace Norvik::SDK::AD {
class IAD;
}
namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {

class UIVexaCollect : public UI::UIBaseModel {
public:
    static constexpr const char* CloseInterstitial = "Ad_Ins_CloseVexaPanel";
    static constexpr const char* TipTemplate = "Collect another {0} to exchange money!";
    // The second dollar burst follows the first after this much real time.
    static constexpr int SecondFlowDelayMs = 2000;

    // Bound from the template.
    XProg* m_XProg = nullptr;
    ::UI::Text* m_TxtAmount = nullptr;
    XScaleButton* m_BtnCollect = nullptr;  // in m_StateAd: collect after a rewarded ad
    XScaleButton* m_BtnClaim = nullptr;    // in m_StateFree: collect at once
    XScaleButton* m_BtnNoThanks = nullptr;
    Scene::RectTransform* m_StateAd = nullptr;
    Scene::RectTransform* m_StateFree = nullptr;
    ::UI::Text* m_TxtReedeemTip = nullptr;
    Scene::ParticleSystem* m_DollarFlow1 = nullptr;
    Scene::ParticleSystem* m_DollarFlow2 = nullptr;

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) override;
    void DoStart() override;
    void DoDestroy() override;

    // The pop shown; none before the open message.
    const std::optional<Norvik::SDK::FX::FXPanel>& Panel() const { return _panel; }
    // True: the free claim button shows; false: the rewarded-ad button.
    bool Direct() const { return _panel && _panel->Direct(); }

    // The buttons' actions.
    void OnClaimClick();
    void OnAdClick();
    void OnDismissClick();

protected:
    // The currency whose must-show items and balance the money tip reads.
    virtual std::string Currency() const = 0;
    // Runs at start, after the open sound: the Amazon panel decides its bar and tip here.
    virtual void OnStartShown() {}
    // Runs after the panel was closed through the UI service.
    virtual void OnClosed() {}
    // The panel's result for the awaited cash event; the subclass decides when it is reported.
    virtual void OnCollected() {}
    virtual void OnDismissed() {}
    void Report(FXResult result);

    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;

private:
    void OnADEvent(const std::any& payload);
    void ShowPop();
    void ShowMoneyTip();
    Async::Task<> DollarFlow();
    void Collect();
    void ClosePanel();

    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::optional<Norvik::SDK::FX::FXPanel> _panel;
    bool _collected = false;
    bool _closing = false;
};

}  // namespace Game
