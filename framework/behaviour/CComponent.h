#pragma once
// CComponent: the host component of a behaviour object, and the main handler of a page. It holds at
// most one behaviour and drives it:
//   - when it has woken and holds a behaviour (on attachment, at once when it woke earlier): the
//     behaviour's Awake, then OnEnable when the host is enabled, then the messages that arrived before
//     the attachment, in order; once the host has started, Start;
//   - enable, disable, application focus, pause and quit as they happen;
//   - when its object is destroyed: OnBeforeDestroy, then OnDestroy, and the behaviour is let go.
// An exception from the behaviour's Awake leaves the attachment (the page kit then closes the page).
// Registered as "CComponent".
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/behaviour/HostedBehaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/VariableArray.h"
#include "platform/ui/PageKit.h"

namespace Casual {

class CComponent : public Scene::Component, public UI::IPageHost {
public:
    ~CComponent() override;

    // The named variables of the host's object (the template's), or nullptr.
    Scene::VariableArray* VariableArray() const;
    const std::shared_ptr<HostedBehaviour>& behaviour() const { return behaviour_; }

    // Attaches a behaviour (a HostedBehaviour; anything else throws std::invalid_argument). A host that
    // holds one already refuses another (logged).
    void AttachBehaviour(std::shared_ptr<UI::PageBehaviour> behaviour) override;

    // A message to the behaviour, or queued until one is attached. args: a UI::PageArgs, any other
    // value (one argument) or nothing.
    void OnMessage(const std::string& method, const std::any& arg) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnBeforeDestroy() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Fields: none.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

    // Registers "CComponent" with the component registry (idempotent).
    static void RegisterType();

private:
    void Wake();

    std::shared_ptr<HostedBehaviour> behaviour_;
    std::vector<std::pair<std::string, std::vector<std::any>>> pending_;
    bool woke_ = false;
    bool behaviourAwake_ = false;
    bool started_ = false;
};

}  // namespace Casual
