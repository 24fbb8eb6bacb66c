/*
 * Binds first and injects second, so a variable that throws leaves the component without its
 * services.
 */
#include "framework/behaviour/CSceneBehaviour.h"

#include "framework/extra/Services.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"

namespace Casual {

Scene::VariableArray* CSceneBehaviour::VariableArray() const {
    return gameObject().GetComponent<Scene::VariableArray>();
}

void CSceneBehaviour::Awake() {
    Scene::VariableArray* variables = VariableArray();
    if (variables == nullptr) {
        return;
    }
    FieldBinder binder(*variables, false);
    BindFields(binder);
    if (App::Container* services = Norvik::Extra::Services::Current()) {
        Inject(*services);
    }
}

void CSceneBehaviour::OnDestroy() {
    // The derived class's work runs while its subscriptions are still held; they are released only
    // after it returns.
    OnSceneBehaviourDestroy();
    _disposableGroup.Dispose();
}

}  // namespace Casual
