/*
 * Ties a screen's lifetime to the modal stack. Start pushes the screen's name and OnDestroy pops
 * it, each passing the count the stack returns to one shared sender that raises the event. The
 * pushed_ flag pairs the two, so a close is announced only after a successful push.
 */
#include "game/ui/UIBaseModel.h"

#include <any>

#include "framework/ui/IUI.h"
#include "game/event/EventModelUI.h"
#include "game/interfaces/IVexa.h"
#include "platform/app/Container.h"
#include "platform/app/EventBus.h"
#include "platform/core/Log.h"

namespace Game::UI {

void UIBaseModel::Inject(App::Container& services) {
    CUIBehaviour::Inject(services);
    _ui = services.TryResolve<Norvik::Extra::UI::IUI>();
    _app = services.TryResolve<Game::IVexa>();
    bus_ = services.TryResolve<App::EventBus>();
}

void UIBaseModel::Start() {
    const std::string name = UIName();
    if (_ui) {
        const int count = _ui->AddModelUI(name);
        pushed_ = true;
        SendModelUIEvent(count, name, true);
    } else {
        // pushed_ stays false on this path, so destruction neither pops the stack nor raises a
        // close event that had no open event.
        Core::Log::Error("UIBaseModel: " + name + " started without IUI; the modal stack is not told");
    }
    CUIBehaviour::Start();
}

void UIBaseModel::OnDestroy() {
    if (pushed_ && _ui) {
        // Clearing the flag before the pop keeps a repeated call from removing the name twice.
        pushed_ = false;
        const std::string name = UIName();
        const int count = _ui->RemoveModelUI(name);
        SendModelUIEvent(count, name, false);
    }
    CUIBehaviour::OnDestroy();
}

void UIBaseModel::SendModelUIEvent(int uiCount, const std::string& uiName, bool isOpen) {
    Events::EventModelUI payload;
    payload.ModelUICount = uiCount;
    payload.UIName = uiName;
    payload.IsOpen = isOpen;
    // A lost event does not undo the stack change, which the caller has already made.
    if (!bus_) {
        Core::Log::Error("UIBaseModel: no event bus; \"EventModelUI\" of " + uiName + " is lost");
        return;
    }
    bus_->Call(Events::EventModelUI::EventName, App::kDefaultGroup, std::any(payload));
}

}  // namespace Game::UI
