#pragma once
// HostedBehaviour: the framework's scripted-behaviour base: a behaviour object driven by the host
// component (CComponent) of a scene object. The host forwards wake-up, enable, start, messages,
// disable, before-destroy, destroy and the application focus, pause and quit; the update hooks run only
// when something asks the host for them (nothing does). All hooks are empty here.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/DisposableGroup.h"
#include "platform/async/TaskScope.h"
#include "platform/ui/PageKit.h"

namespace Scene {
class GameObject;
class Transform;
}  // namespace Scene

namespace Casual {

class CComponent;

class HostedBehaviour : public UI::PageBehaviour {
public:
    // The host's object and transform; nullptr before the attachment and after the host is gone.
    Scene::GameObject* gameObject() const;
    Scene::Transform* transform() const;
    CComponent* host() const { return host_; }
    DisposableGroup& disposableGroup() { return disposables_; }
    // The tasks this behaviour starts and does not await: made on first use, tied to the host's destroy
    // token (untied before the attachment), so they end when the host object is destroyed.
    Async::TaskScope& Tasks();

    // Releases the disposable group (the base's before-destroy work).
    virtual void OnBeforeDestroy() { disposables_.Dispose(); }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnDestroy() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnMessage(const std::string& /*msgName*/, const std::vector<std::any>& /*msgParams*/) {}

private:
    friend class CComponent;
    CComponent* host_ = nullptr;
    DisposableGroup disposables_;
    std::unique_ptr<Async::TaskScope> tasks_;
};

}  // namespace Casual
