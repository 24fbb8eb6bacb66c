#pragma once
// CBehaviour: the behaviour base of the game's scripted objects and screens.
//
// Wake-up, in order: bind the class's listed fields from the host's named variables (BindFields), have
// the services injected (Inject), then DoAwake. A variable that a field cannot hold throws
// std::invalid_argument out of the wake-up: later fields stay unbound and DoAwake does not run.
// Start runs DoStart; the destroy hook runs DoDestroy (after the before-destroy hook released the
// disposable group). A class that overrides Awake, Start or OnDestroy itself calls the base's.
//
// The parent/child tree (Parent, Children, Create, GenerateID) is kept for completeness; the game does
// not use it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/behaviour/FieldBinder.h"
#include "framework/behaviour/HostedBehaviour.h"
#include "framework/behaviour/Pool.h"

namespace App {
class Container;
}

namespace Casual {

class CBehaviour : public HostedBehaviour {
public:
    using ChildMap = std::map<int64_t, CBehaviour*>;

    ~CBehaviour() override;

    int64_t InstanceId = 0;
    int64_t BehaviorId = 0;

    // The class's bindable fields (see FieldBinder). The base lists none.
    virtual void BindFields(FieldBinder&) {}
    // Takes the class's services from the container. The base takes none.
    virtual void Inject(App::Container&) {}

    virtual void Dispose();
    virtual void DoAwake() {}
    virtual void DoStart() {}
    virtual void DoUpdate() {}
    virtual void DoDestroy() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsDisposed() const { return InstanceId == 0; }

    // Behaviour tree. Children and parents are not owned.
    CBehaviour* Parent() const { return _parent; }
    // nullptr throws std::invalid_argument; the same parent again (by InstanceId) is logged and ignored.
    void SetParent(CBehaviour* parent);
    ChildMap& Children();
    void AddChild(CBehaviour* child);
    void RemoveChild(CBehaviour* child);
    template <class T>
    T* GetParent() const {
        return dynamic_cast<T*>(_parent);
    }
    template <class T>
    T* GetChild(int64_t id) const {
        if (!_children) {
            return nullptr;
        }
        auto it = _children->find(id);
        return it == _children->end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    // A new T with a fresh BehaviorId.
    template <class T>
    static std::shared_ptr<T> Create(bool /*isFromPool*/ = false) {
        auto b = std::make_shared<T>();
        b->BehaviorId = GenerateID();
        return b;
    }
    // Consecutive ids, the first one the local wall-clock time in ms.
    static int64_t GenerateID();

    // The class name for messages (the demangled C++ name unless a class says otherwise).
    virtual std::string ClassName() const;

private:
    static Pool<ChildMap>& ChildrenPool();
    static int64_t idThisSecCount;

    std::unique_ptr<ChildMap> _children;
    CBehaviour* _parent = nullptr;
};

}  // namespace Casual
