/*
 * Passes the scene object's lifecycle events and messages on to a single behaviour, and keeps the
 * two in step when they become ready at different times. Whichever of attachment and the host's
 * own wake-up comes second triggers the behaviour's wake-up. Events reach the behaviour only once
 * its Awake has returned; messages before that wait in a queue. Destruction ends the link, so a
 * behaviour still held elsewhere sees no host.
 */
#include "framework/behaviour/CComponent.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace Casual {

namespace {

// An empty value gives no arguments, a UI::PageArgs is passed on as the list it is, and anything
// else becomes a list of one: a lone int 5 arrives as one argument.
std::vector<std::any> ArgsOf(const std::any& arg) {
    if (!arg.has_value()) {
        return {};
    }
    if (const auto* args = std::any_cast<UI::PageArgs>(&arg)) {
        return *args;
    }
    return {arg};
}

}  // namespace

Scene::GameObject* HostedBehaviour::gameObject() const {
    return host_ != nullptr ? &host_->gameObject() : nullptr;
}

Scene::Transform* HostedBehaviour::transform() const {
    return host_ != nullptr ? &host_->transform() : nullptr;
}

Async::TaskScope& HostedBehaviour::Tasks() {
    if (!tasks_) {
        // The choice is made once. A scope first asked for before the attachment stays without the
        // host's token, because later calls return the same scope.
        tasks_ = host_ != nullptr ? std::make_unique<Async::TaskScope>(host_->DestroyToken())
                                  : std::make_unique<Async::TaskScope>();
    }
    return *tasks_;
}

CComponent::~CComponent() {
    if (behaviour_) {
        // Covers a host that goes away without OnDestroy having run; a behaviour still shared
        // elsewhere would otherwise keep a dangling host pointer.
        behaviour_->host_ = nullptr;
    }
}

Scene::VariableArray* CComponent::VariableArray() const {
    return gameObject().GetComponent<Scene::VariableArray>();
}

void CComponent::AttachBehaviour(std::shared_ptr<UI::PageBehaviour> behaviour) {
    auto hosted = std::dynamic_pointer_cast<HostedBehaviour>(behaviour);
    if (!hosted) {
        throw std::invalid_argument("CComponent on '" + gameObject().name() +
                                    "': the behaviour is not a hosted behaviour");
    }
    if (behaviour_) {
        Core::Log::Error("CComponent on '" + gameObject().name() + "' holds a behaviour already");
        return;
    }
    behaviour_ = std::move(hosted);
    behaviour_->host_ = this;
    // A host that has not woken yet leaves this to its own Awake.
    if (woke_) {
        Wake();
    }
}

void CComponent::Wake() {
    // The local copy keeps the behaviour alive even if one of its hooks leads to OnDestroy, which
    // empties behaviour_.
    std::shared_ptr<HostedBehaviour> b = behaviour_;
    try {
        b->Awake();
    } catch (...) {
        // The behaviour did not wake: it is not ours to drive.
        b->host_ = nullptr;
        behaviour_.reset();
        pending_.clear();
        throw;
    }
    // Set only after Awake returned, so a message sent during Awake is queued and delivered below,
    // after OnEnable.
    behaviourAwake_ = true;
    if (isActiveAndEnabled()) {
        b->OnEnable();
    }
    // The loop walks a local list, so a handler that causes changes to pending_ cannot invalidate
    // it.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [name, args] : pending) {
        b->OnMessage(name, args);
    }
    // Start has already passed for a late attachment, so it is made up for here; otherwise the
    // host's Start forwards it.
    if (started_) {
        b->Start();
    }
}

void CComponent::OnMessage(const std::string& method, const std::any& arg) {
    if (behaviour_ && behaviourAwake_) {
        std::shared_ptr<HostedBehaviour> b = behaviour_;
        b->OnMessage(method, ArgsOf(arg));
        return;
    }
    pending_.emplace_back(method, ArgsOf(arg));
}

void CComponent::Awake() {
    woke_ = true;
    if (behaviour_ && !behaviourAwake_) {
        Wake();
    }
}

void CComponent::OnEnable() {
    if (behaviour_ && behaviourAwake_) {
        behaviour_->OnEnable();
    }
}

void CComponent::Start() {
    started_ = true;
    if (behaviour_ && behaviourAwake_) {
        std::shared_ptr<HostedBehaviour> b = behaviour_;
        b->Start();
    }
}

void CComponent::OnDisable() {
    if (behaviour_ && behaviourAwake_) {
        behaviour_->OnDisable();
    }
}

void CComponent::OnBeforeDestroy() {
    if (behaviour_ && behaviourAwake_) {
        behaviour_->OnBeforeDestroy();
    }
}

void CComponent::OnDestroy() {
    // Emptying behaviour_ first makes calls that come back during the behaviour's OnDestroy find
    // nothing to drive. host_ is cleared only afterwards, so that hook can still reach its object.
    std::shared_ptr<HostedBehaviour> b = std::move(behaviour_);
    if (b && behaviourAwake_) {
        b->OnDestroy();
    }
    if (b) {
        b->host_ = nullptr;
    }
    behaviourAwake_ = false;
}

void CComponent::OnApplicationFocus(bool hasFocus) {
    if (behaviour_ && behaviourAwake_) {
        behaviour_->OnApplicationFocus(hasFocus);
    }
}

void CComponent::OnApplicationPause(bool paused) {
    if (behaviour_ && behaviourAwake_) {
        behaviour_->OnApplicationPause(paused);
    }
}

void CComponent::OnApplicationQuit() {
    if (behaviour_ && behaviourAwake_) {
        behaviour_->OnApplicationQuit();
    }
}

void CComponent::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(fields, {}, "CComponent");
}

void CComponent::RegisterType() {
    if (!Scene::ComponentRegistry::IsRegistered("CComponent")) {
        Scene::ComponentRegistry::Register<CComponent>("CComponent");
    }
}

}  // namespace Casual
