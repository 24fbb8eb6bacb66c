#pragma once
// UIVexaBtnGroup: the HUD reward button bar, a behaviour hosted on the HUD template's "UIVexaBtnGroup"
// object. The HUD only holds it; the bar runs on its own handlers. Here: the PayPal and Amazon balance
// buttons, shown once the redeem SDK is open, with their balances refreshed on every money event; and the
// one-time PayPal tutorial, which holds the board (LockReason::Tutorial) under a full-screen mask until
// the player taps the mask or the PayPal button. Main thread only.
#include <any>
#include <memory>
#include <string>

#include "framework/behaviour/CBehaviour.h"
#include "framework/event/IEvent.h"
#include "framework/widget/XLabel.h"
#include "platform/ui/Event.h"

namespace Norvik::SDK::FX {
class IFX;
}
namespace Scene {
class GameObject;
}

namespace Game {

class UIVexaBtnGroup : public Casual::CBehaviour {
public:
    static constexpr const char* GuideMessage =
        "This is a real cashout game. You can redeem money in wallets.";

    // Bound from the host object's variables.
    XLabel* BtnAM = nullptr;
    XLabel* BtnPP = nullptr;

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void OnEnable() override;
    void DoStart() override;
    void OnDisable() override;
    void DoDestroy() override;

    // Whether the PayPal tutorial mask is up.
    bool GuideShown() const;

    void OnPPClick();

protected:
    // The tutorial mask (its Button takes the dismissing tap) and the rectangle it points at.
    Scene::GameObject* _guideMask = nullptr;
    Scene::GameObject* _guideTarget = nullptr;

private:
    void OnFxOpenHandler(const std::any& payload);
    void OnFxMoneyHandler(const std::any& payload);
    void OnPaypalTutorialHandler(const std::any& payload);
    void ShowPPButtons();
    void ShowCurrencies();
    void ShowGuide();
    void HideGuide();

    App::Container* _services = nullptr;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    bool _registered = false;
    // The tutorial shows once: the free pop that raises it is sent once per player.
    bool _guideDone = false;
    bool _locked = false;
    ::UI::ListenerId _maskListener = 0;
    ::UI::ListenerId _ppListener = 0;
};

// Hosts a new bar on the CComponent of object (the HUD's "UIVexaBtnGroup"); nothing without a host.
void AttachVexaBtnGroup(Scene::GameObject* object);

}  // namespace Game
