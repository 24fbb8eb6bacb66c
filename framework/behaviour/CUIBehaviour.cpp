/*
 * Closes a screen by handing its object's instance id to the IUI service, looked up on each call.
 */
#include "framework/behaviour/CUIBehaviour.h"

#include "framework/extra/Services.h"
#include "framework/ui/IUI.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"

namespace Casual {

void CUIBehaviour::Show() {
    if (UIEntity) {
        UIEntity->Show();
    }
}

void CUIBehaviour::Hide() {
    if (UIEntity) {
        UIEntity->Hide();
    }
}

void CUIBehaviour::Close() {
    App::Container* services = Norvik::Extra::Services::Current();
    Scene::GameObject* object = gameObject();
    // gameObject() is null while no host is attached, and without it there is no id to close by.
    if (services == nullptr || object == nullptr) {
        return;
    }
    if (auto ui = services->Resolve<Norvik::Extra::UI::IUI>()) {
        ui->CloseUI(object->GetInstanceID(), {});
    }
}

}  // namespace Casual
