/*
 * Builds, finds, changes and destroys the objects of the scene tree. A parent owns its children
 * and the scene manager owns the roots, while each object owns its components, with its transform
 * as the first. Changes that can affect activity, such as creating, activating or attaching,
 * finish with a refresh in the scene manager. Destroy only marks and queues, so objects and
 * components stay usable until the manager's flush. Without a current manager most operations
 * either do nothing or only update the object's own state.
 */
#include "platform/scene/GameObject.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManagerImpl.h"
#include "platform/scene/Transform.h"

namespace Scene {

GameObject::GameObject(std::string name, TransformKind kind) : name_(std::move(name)) {
    std::unique_ptr<Transform> t =
        kind == TransformKind::Rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    // Set by hand because the transform does not pass through Attach; transform_ is a plain
    // pointer to what components_ owns.
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
    if (SceneManager* sm = SceneManager::Current()) {
        ++sm->impl().objectCount;
        ++sm->impl().componentCount;
    }
}

GameObject::~GameObject() {
    children_.clear();  // children first, so a subtree goes bottom-up
    SceneManager* sm = SceneManager::Current();
    for (auto& c : components_) {
        if (sm != nullptr) {
            // Must come before components_.clear(), while the component still exists, so that the
            // manager keeps no pointer to a freed one.
            sm->impl().RemoveLive(*c);
            --sm->impl().componentCount;
        }
    }
    components_.clear();
    if (sm != nullptr) {
        --sm->impl().objectCount;
    }
}

GameObject& GameObject::Create(std::string name, Transform* parent, TransformKind kind) {
    SceneManager* sm = SceneManager::Current();
    assert(sm != nullptr && "GameObject::Create needs a SceneManager");
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), kind));
    // The object lives on the heap, so this reference stays good when the unique_ptr moves into
    // its parent or the root list.
    GameObject& o = *owned;
    if (parent != nullptr) {
        o.parent_ = &parent->gameObject();
        o.parent_->children_.push_back(std::move(owned));
    } else {
        sm->impl().roots.push_back(std::move(owned));
    }
    // Comes last: the object must have its parent and owner before its state in the hierarchy is
    // worked out.
    sm->impl().RefreshTree(o);
    return o;
}

namespace {
// Depth first, an object before its children. An inactive object ends the search of its whole
// subtree, since nothing below it can be active in the hierarchy.
GameObject* FindActive(GameObject& o, std::string_view name) {
    if (!o.activeInHierarchy()) {
        return nullptr;
    }
    if (o.name() == name) {
        return &o;
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* hit = FindActive(t.GetChild(i)->gameObject(), name)) {
            return hit;
        }
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        return nullptr;
    }
    std::string_view path = nameOrPath;
    // The leading slash is simply dropped, so "/Player" is searched at any depth, just like
    // "Player".
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    size_t slash = path.find('/');
    // "Canvas/Panel/Ok" looks for a root named "Canvas" and asks its transform for "Panel/Ok".
    // Roots can share a name, so a miss under one moves on to the next.
    if (slash != std::string_view::npos) {
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = path.substr(slash + 1);
        for (auto& r : sm->impl().roots) {
            if (r->name() == rootName && r->activeInHierarchy()) {
                Transform* t = r->transform().Find(rest);
                if (t != nullptr && t->gameObject().activeInHierarchy()) {
                    return &t->gameObject();
                }
            }
        }
        return nullptr;
    }
    for (auto& r : sm->impl().roots) {
        if (GameObject* hit = FindActive(*r, path)) {
            return hit;
        }
    }
    return nullptr;
}

void GameObject::Destroy(GameObject* object) {
    SceneManager* sm = SceneManager::Current();
    if (object == nullptr || sm == nullptr || object->destroyPending_) {
        return;
    }
    // The flag keeps an object from being queued twice when Destroy is called again before the
    // flush.
    object->destroyPending_ = true;
    sm->impl().pendingObjects.push_back(object);
    sm->impl().ScheduleFlush();
}

void GameObject::Destroy(Component* component) {
    SceneManager* sm = SceneManager::Current();
    if (component == nullptr || sm == nullptr || component->destroyPending_) {
        return;
    }
    // transform() has to work for the object's whole life, so its transform can only go together
    // with the object.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Core::Log::Error("Destroy: a transform cannot be destroyed ('" + component->gameObject().name() +
                         "'); destroy its object instead");
        return;
    }
    component->destroyPending_ = true;
    sm->impl().pendingComponents.push_back(component);
    sm->impl().ScheduleFlush();
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    if (root != &object) {
        Core::Log::Warning("DontDestroyOnLoad: '" + object.name() + "' is not a root; keeping its root '" +
                           root->name() + "'");
    }
    // Only the root carries the flag, since an object lives and dies with the parent that owns it.
    root->dontDestroyOnLoad_ = true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    // Stored before RefreshTree, which covers the subtree because activity depends on the
    // ancestors too.
    activeSelf_ = value;
    if (SceneManager* sm = SceneManager::Current()) {
        sm->impl().RefreshTree(*this);
    }
}

RectTransform* GameObject::rectTransform() const {
    return transform_->AsRect();
}

Async::CancellationToken GameObject::DestroyToken() {
    if (!destroySource_) {
        destroySource_ = std::make_unique<Async::LifetimeSource>();
    }
    return destroySource_->Token();
}

void GameObject::Attach(std::unique_ptr<Component> component, const std::type_info* type) {
    Component& c = *component;
    c.gameObject_ = this;
    // Components made by the registry already carry their name; for others it is taken from the
    // given type.
    if (c.typeName_ == nullptr && type != nullptr) {
        c.typeName_ = &ComponentRegistry::NameOf(*type);
    }
    c.building_ = building_;
    // Owned by the object before any hook can run, so an Awake reached through Refresh finds
    // gameObject() and its sibling components.
    components_.push_back(std::move(component));
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        return;
    }
    ++sm->impl().componentCount;
    // Transforms are counted but have no hooks, so they stay off the live list and need no
    // refresh.
    if (dynamic_cast<Transform*>(&c) != nullptr) {
        return;
    }
    sm->impl().AddLive(c);
    // Not guarded: a failing Awake (a binding error) reaches whoever added the component.
    sm->impl().Refresh(c);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
    if (c == nullptr) {
        Core::Log::Error("AddComponent: unknown component type '" + std::string(typeName) + "' on '" + name_ +
                         "'");
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c), nullptr);
    return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (component == nullptr) {
        return nullptr;
    }
    Component* raw = component.get();
    // typeid on the dereferenced pointer yields the dynamic type, not Component.
    Attach(std::move(component), &typeid(*raw));
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    // Answered directly because the names below must match exactly, and a RectTransform carries
    // the name "RectTransform".
    if (typeName == "Transform") {
        return transform_;  // a RectTransform is a Transform too
    }
    for (const auto& c : components_) {
        if (!c->destroyPending_ && c->TypeName() == typeName) {
            return c.get();
        }
    }
    return nullptr;
}

void GameObject::SendMessage(const std::string& method, const std::any& arg) {
    // Goes by index and reads the size anew each time: a handler may add components, which can
    // reallocate the vector and would invalidate iterators. Components added this way receive the
    // message as well.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Those only waiting for destruction still get the message; those whose destroy hooks have
        // run do not.
        if (!c.destroyed_) {
            Guarded(c, "OnMessage", [&] { c.OnMessage(method, arg); });
        }
    }
}

}  // namespace Scene
