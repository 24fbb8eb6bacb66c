#pragma once
// Game::UIHighLayer: the overlay screen, open above everything for the whole run. It shows what any part
// of the game asks for by event (group "default"):
//   "EventTipMessage"        a short tip: fades in for 0.15 s, stays, fades out from 1.15 s to 1.45 s;
//                            a new tip cuts the running one and starts again from the beginning
//   "EventMaskSwitch"        a full-screen colour mask faded in (to alpha 1) or out (to 0, then hidden)
//   "EventToUIActiveLoading" the loading cover on or off
//   "FXADLoading"            the same cover (the last of the two events wins; nothing is counted)
// The four handlers are registered while the overlay is active; events raised before it opened are not
// shown. A payload of another type is ignored.
#include <any>
#include <memory>
#include <string>

#include "framework/behaviour/CUIBehaviour.h"
#include "platform/tween/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Norvik::Extra::Event {
class IEvent;
}

namespace Game {

class UIHighLayer : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIHighLayer.prefab";

    // Template fields.
    ::UI::Image* m_Mask = nullptr;               // covers the screen
    ::UI::Image* m_BgTip = nullptr;              // behind the tip
    ::UI::Text* m_TxtTip = nullptr;              // the tip's text
    Scene::GameObject* m_LoadingMask = nullptr;  // the loading cover

    std::string UIName() const override { return "UIHighLayer"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;

    void OnEnable() override;
    void OnDisable() override;
    void DoDestroy() override;

    void OnEventTipMessage(const std::any& payload);
    void OnEventMaskSwitch(const std::any& payload);
    void OnEventToUIActiveLoading(const std::any& payload);
    void OnFXADLoading(const std::any& payload);

private:
    void SetLoading(bool active);

    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    Tween::Tweener _tween;   // the mask's fade; inactive when idle
    Tween::Sequence _seTip;  // the tip's sequence; inactive when idle
    bool registered_ = false;
};

}  // namespace Game
