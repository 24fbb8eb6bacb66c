#pragma once
// Component: the base of everything attached to a GameObject (transforms, renderers, UI widgets,
// game behaviours). Components are owned by their GameObject and created either by AddComponent or
// by template instantiation through the ComponentRegistry.
//
// Lifecycle, driven by the SceneManager on the main loop:
//   Awake        once, when the object is first active in the hierarchy (at creation when it is active;
//                for a template, after the whole instance is built, so fields and variables resolve)
//   OnEnable     after Awake, and whenever the component becomes enabled and active in the hierarchy
//   Start        once, before the first Update, in the first frame after the one in which it awoke;
//                only while enabled and active in the hierarchy
//   Update       every frame while enabled and active (update phase, scheduler order 0)
//   LateUpdate   every frame while enabled and active (late-update phase)
//   OnDisable    when it stops being enabled and active (also just before destruction)
//   OnBeforeDestroy, OnDestroy   at the end of the frame of Destroy (see GameObject::Destroy)
//   OnApplicationFocus/Pause/Quit  from the application streams, to every awoken component
//   OnMessage    engine messages (Messages::Send, GameObject::SendMessage)
// Hooks that were never awoken (object never active) get neither OnBeforeDestroy nor OnDestroy.

#include <any>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/TaskScope.h"
#include "platform/scene/Object.h"

namespace Scene {

class GameObject;
class Transform;
class InstanceContext;
class SceneManager;
struct OrderedList;

class Component : public Object {
public:
    ~Component() override;

    // The owning object and its transform; valid for the component's whole life.
    GameObject& gameObject() const { return *gameObject_; }
    // True when object owns this component; false while it is not attached yet.
    bool IsOn(const GameObject& object) const { return gameObject_ == &object; }
    Transform& transform() const;

    // The name under which the type is registered ("SpriteRenderer"); the C++ type name when unregistered.
    const std::string& TypeName() const;

    // Behaviour-style switch; transforms ignore it. Changing it fires OnEnable/OnDisable as needed.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, awoken and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enableInvoked_; }
    // True between Destroy(this) (or its object's) and the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Cancelled when this component is destroyed (on its own or with its object).
    Async::CancellationToken DestroyToken();
    // The tasks this component starts and does not await: made on first use, tied to DestroyToken(), so
    // they end when the component is destroyed (Async::TaskScope).
    Async::TaskScope& Tasks();
    // The per-frame routines of this component: tasks that end when it is disabled (its object
    // deactivated) or destroyed. Made anew on use after a disable; while the component is disabled the
    // scope is spent and refuses new routines.
    Async::TaskScope& Routines();

    // Template fields: called once at instantiation, after every object of the instance exists and before
    // any Awake. Throw (TemplateError or any std::exception) on bad fields: instantiation then fails with
    // a message that names the template, the object path and the component type. The base refuses any
    // field (a type that reads none must be given none).
    virtual void Deserialize(const nlohmann::json& fields, const InstanceContext& context);
    // Appends " key=value" pairs for the scene dump (sprites, texts, colours, sizes).
    virtual void DumpFields(std::string& out) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base Update and LateUpdate do nothing, and take the component off that phase's list for good
    // (a frame walks only the components that have one): an override must not call them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnBeforeDestroy() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // method: the message name; arg: a std::string for engine messages (Messages::Send), anything the
    // sender chose for GameObject::SendMessage (empty when none was given).
    virtual void OnMessage(const std::string& /*method*/, const std::any& /*arg*/) {}

protected:
    Component();

private:
    friend class GameObject;
    // Ends the routines; the scene manager calls it just before OnDisable.
    void StopRoutines();
    friend class SceneManager;
    friend struct OrderedList;
    friend class Transform;
    friend class ComponentRegistry;
    friend class TemplateInstantiator;

    GameObject* gameObject_ = nullptr;
    mutable const std::string* typeName_ = nullptr;
    std::unique_ptr<Async::LifetimeSource> destroySource_;
    std::unique_ptr<Async::TaskScope> tasks_;
    std::unique_ptr<Async::TaskScope> routines_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableInvoked_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;  // hooks have run
    bool building_ = false;   // part of a template instance still being built
    bool isTransform_ = false;  // a transform: no hooks, not on the walks
    int64_t awakeFrame_ = 0;
    size_t liveIndex_ = static_cast<size_t>(-1);
    // Place in the scene manager's walks: creation order, and on which walks it is.
    uint64_t order_ = 0;
    bool inStarting_ = false;
    bool inUpdating_ = false;
    bool inLateUpdating_ = false;
    bool noUpdate_ = false;      // its Update is the base one
    bool noLateUpdate_ = false;  // its LateUpdate is the base one
};

}  // namespace Scene
