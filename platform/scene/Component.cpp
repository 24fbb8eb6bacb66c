/*
 * Implements the parts of a component that need the scene manager or are built on demand: the
 * enabled switch, the phase lists, the cached type name and the task scopes. Changes of state go
 * through the manager's Refresh, while tokens and scopes are created at first use.
 */
#include "platform/scene/Component.h"

#include <nlohmann/json.hpp>
#include "platform/core/Log.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManagerImpl.h"

namespace Scene {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::TypeName() const {
    // typeid(*this) gives the most derived type; the pointer can be kept because NameOf returns
    // references that stay valid for the process.
    if (typeName_ == nullptr) {
        typeName_ = &ComponentRegistry::NameOf(typeid(*this));
    }
    return *typeName_;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // Stored before Refresh, which has to see the new value. Without a manager only the flag
    // changes.
    enabled_ = value;
    if (SceneManager* sm = SceneManager::Current()) {
        Guarded(*this, value ? "OnEnable" : "OnDisable", [&] { sm->impl().Refresh(*this); });
    }
}

void Component::Update() {
    noUpdate_ = true;
    if (SceneManager* sm = SceneManager::Current()) {
        sm->impl().updating.Remove(*this);
    }
}

void Component::LateUpdate() {
    noLateUpdate_ = true;
    if (SceneManager* sm = SceneManager::Current()) {
        sm->impl().lateUpdating.Remove(*this);
    }
}

Async::CancellationToken Component::DestroyToken() {
    if (!destroySource_) {
        destroySource_ = std::make_unique<Async::LifetimeSource>();
        // A token first asked for after destruction must already be cancelled.
        if (destroyed_) {
            destroySource_->Cancel();
        }
    }
    return destroySource_->Token();
}

Async::TaskScope& Component::Tasks() {
    if (!tasks_) {
        tasks_ = std::make_unique<Async::TaskScope>(DestroyToken());
    }
    return *tasks_;
}

Async::TaskScope& Component::Routines() {
    // A cancelled scope is replaced only once the component is enabled again, so do not keep the
    // returned reference across a disable. While disabled, a missing scope is made and cancelled
    // at once, which makes it refuse routines.
    if (!routines_ || (routines_->IsCancelled() && enableInvoked_)) {
        routines_ = std::make_unique<Async::TaskScope>();
        if (!enableInvoked_) {
            routines_->Cancel();
        }
    }
    return *routines_;
}

void Component::StopRoutines() {
    if (routines_) {
        routines_->Cancel();
    }
}

void Component::Deserialize(const nlohmann::json& fields, const InstanceContext& /*context*/) {
    // A type without fields of its own: anything given is a mistake in the template.
    if (fields.is_object() && !fields.empty()) {
        throw TemplateError("takes no fields, but the template gives '" + fields.begin().key() + "'");
    }
}

void Component::DumpFields(std::string& /*out*/) const {}

}  // namespace Scene
