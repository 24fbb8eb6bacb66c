#pragma once
// CSceneBehaviour: a plain scene component that binds its listed fields from its object's named
// variables when it is created (public fields only: protected and private ones are skipped) and then
// has its services injected. Without named variables nothing is bound and nothing is injected.
// Also known as CMonoBehaviour.
#include "framework/behaviour/DisposableGroup.h"
#include "framework/behaviour/FieldBinder.h"
#include "platform/scene/Component.h"
#include "platform/scene/VariableArray.h"

namespace App {
class Container;
}

namespace Casual {

class CSceneBehaviour : public Scene::Component {
public:
    virtual void BindFields(FieldBinder&) {}
    virtual void Inject(App::Container&) {}

    // The creation hook: binding and injection. A derived Awake calls this first.
    void Awake() override;
    // Releases the disposable group.
    void OnDestroy() final;

    Scene::VariableArray* VariableArray() const;
    DisposableGroup& disposableGroup() { return _disposableGroup; }

protected:
    // The destroy work of a derived class (the destruction hook itself is not overridable).
    virtual void OnSceneBehaviourDestroy() {}

private:
    DisposableGroup _disposableGroup;
};

using CMonoBehaviour = CSceneBehaviour;

}  // namespace Casual
