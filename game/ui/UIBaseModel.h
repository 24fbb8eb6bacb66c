#pragma once
// Game::UI::UIBaseModel: the base of every modal screen. It keeps the page service's modal stack in step
// with the screens that are open and announces each change on the named bus as "EventModelUI" (group
// "default"), on which the game manager locks and unlocks board input.
//
// Order: when the screen starts, push UIName() on the modal stack and raise the open event, then the
// subclass's DoStart; when it is destroyed, pop it and raise the close event, then the subclass's
// DoDestroy. So the board is locked before the subclass's own start logic runs.
// A subclass overrides UIName(); one that overrides Inject calls this one first.
#include <memory>
#include <string>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/ui/UINamespace.h"

namespace App {
class Container;
class EventBus;
}  // namespace App
namespace Norvik::Extra::UI {
class IUI;
}
namespace Game {
class IVexa;
}

namespace Game::UI {

class UIBaseModel : public Casual::CUIBehaviour {
public:
    std::string UIName() const override { return "UIBaseModel"; }

    void Inject(App::Container& services) override;
    void Start() override;
    void OnDestroy() override;

    // Raises "EventModelUI" {uiCount, uiName, isOpen} by name, group "default". Without a bus (no
    // container) the event is logged as lost.
    void SendModelUIEvent(int uiCount, const std::string& uiName, bool isOpen);

protected:
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    // The redeem controller: subclasses report collect results through it. Null when it is not bound.
    std::shared_ptr<Game::IVexa> _app;

private:
    std::shared_ptr<App::EventBus> bus_;
    // Set once the push happened, so a screen destroyed before it started pops nothing.
    bool pushed_ = false;
};

}  // namespace Game::UI
