#pragma once
// GameObject: a node of the scene graph. Owned by the scene graph (its parent, or the SceneManager for a
// root); callers hold raw pointers for the length of an operation and Ref/ObjectRef across frames.
//
// Every object has exactly one Transform (a RectTransform for UI objects), always its first component.
// Destroy is deferred to the end of the frame and recursive:
//   1. objects of the subtree children first (post-order), and on each object its components in the
//      order they were added: OnDisable (when it was enabled), OnBeforeDestroy, OnDestroy;
//   2. the destroy tokens of the components and of the objects are cancelled;
//   3. the subtree is freed: Refs to it answer "gone" from then on.
// Until step 3 the object exists, can be found and still updates in the frame of the call (like the
// engine we stand in for); a component given to Destroy(Component*) is no longer returned by GetComponent.
// Hooks that throw are logged and the destroy goes on.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Scene {

class Transform;
class RectTransform;
class SceneManager;
class Template;
struct TemplateNode;

enum class TransformKind {
    Plain,  // Transform
    Rect,   // RectTransform (UI objects)
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an active object under parent (nullptr: a root of the active scene). Owned by the scene
    // graph; needs a live SceneManager. Local placement starts at the origin (worldPositionStays false).
    static GameObject& Create(std::string name, Transform* parent = nullptr,
                              TransformKind kind = TransformKind::Plain);

    // The first active object of that name in hierarchy order (roots in order, depth first). A name with
    // '/' is a path from a root ("Canvas/Panel"). nullptr when none.
    static GameObject* Find(std::string_view nameOrPath);
    // Deferred destroy of the object and its subtree at the end of this frame; nullptr and repeated
    // calls are ignored.
    static void Destroy(GameObject* object);
    // Deferred destroy of one component; the transform cannot be destroyed (logged, ignored).
    static void Destroy(Component* component);
    // Keeps the object's root across SceneManager::LoadScene. On a child, marks its root (logged).
    static void DontDestroyOnLoad(GameObject& object);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer index (see LayerMask for names); 0 = "Default".
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Fires Awake/OnEnable/OnDisable on the subtree as the hierarchy state changes.
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    // The transform as a RectTransform, or nullptr for a plain object.
    RectTransform* rectTransform() const;

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // True between Destroy and the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // Cancelled when the object is destroyed.
    Async::CancellationToken DestroyToken();

    // Components ------------------------------------------------------------------------------------
    // Adds a new T (default-constructible). Awake/OnEnable run at once when the object is active.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), &typeid(T));
        return raw;
    }
    // Adds a component created by the registry; nullptr (logged) for an unknown type name.
    Component* AddComponent(std::string_view typeName);
    // Adds a component made elsewhere (the page kit creates screens by name). Returns it.
    Component* AddComponent(std::unique_ptr<Component> component);

    // First component of type T (or derived), in add order, skipping components pending destruction;
    // nullptr when none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending_) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // First component whose registered type name equals typeName.
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Searches this object, then its descendants depth first; inactive objects are skipped unless
    // includeInactive (this object is searched when it is inactive only with includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive, true);
        return out.empty() ? nullptr : out.front();
    }
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) {
                continue;
            }
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // Every T of this object and its descendants, in hierarchy order (depth first, parent before child).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive, false);
        return out;
    }
    // All components, the transform first, in add order (including ones pending destruction).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The template and its node that this object was made from; null for an object made otherwise.
    const std::shared_ptr<const Template>& originTemplate() const { return originTemplate_; }
    const TemplateNode* originNode() const { return originNode_; }

    // Calls OnMessage(method, arg) on every component of this object at once.
    void SendMessage(const std::string& method, const std::any& arg = {});

private:
    friend class Transform;
    friend class RectTransform;
    friend class SceneManager;
    friend class Component;
    friend class TemplateInstantiator;

    GameObject(std::string name, TransformKind kind);
    void Attach(std::unique_ptr<Component> component, const std::type_info* type);

    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroyPending_) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    template <class T>
    bool CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
        if (includeInactive || activeInHierarchy_) {
            if (firstOnly) {
                if (T* t = GetComponent<T>()) {
                    out.push_back(t);
                    return true;
                }
            } else {
                CollectOwn(out);
            }
        }
        for (const auto& child : children_) {
            if (child->CollectInChildren(out, includeInactive, firstOnly) && firstOnly) {
                return true;
            }
        }
        return false;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when placed in the graph
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
    bool building_ = false;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Async::LifetimeSource> destroySource_;
    std::shared_ptr<const Template> originTemplate_;
    const TemplateNode* originNode_ = nullptr;
};

}  // namespace Scene
