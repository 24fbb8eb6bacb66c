/*
 * Injects services before it looks for named variables, so a target whose object has none still
 * gets its services. A bad variable therefore throws with injection already done.
 */
#include "framework/behaviour/CComponents.h"

#include "framework/behaviour/CBehaviour.h"
#include "framework/behaviour/CComponent.h"
#include "framework/extra/Services.h"
#include "platform/app/Container.h"

namespace Casual {

void CComponents::InjectBindings(CComponent& host, CBehaviour& target) {
    if (App::Container* services = Norvik::Extra::Services::Current()) {
        target.Inject(*services);
    }
    Scene::VariableArray* variables = host.VariableArray();
    if (variables == nullptr) {
        return;
    }
    FieldBinder binder(*variables, true);
    target.BindFields(binder);
}

}  // namespace Casual
