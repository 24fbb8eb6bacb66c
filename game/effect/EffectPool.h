#pragma once
// EffectPool<T>: base of the board's effect pools. Holds one object template and a root object
// "[<name>]" (kept across scene loads) under which it instantiates the template; an instance is the
// template's T component. Rent activates; return runs ResetInstance, then deactivates; disposal destroys
// the idle instances, drops the template and destroys the root (and with it the instances in play).
// Needs a live Scene::SceneManager. Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/rx/ObjectPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Game {

// What the effect service disposes of every pool.
class IEffectPool {
public:
    virtual ~IEffectPool() = default;
    virtual void Dispose() = 0;
};

template <class T>
class EffectPool : public Rx::ObjectPool<T>, public IEffectPool {
public:
    EffectPool() = default;
    ~EffectPool() override { Dispose(); }

    // Keeps the template and creates the root "[" + name + "]".
    void Init(std::shared_ptr<const Scene::Template> asset, const std::string& name) {
        _asset = std::move(asset);
        if (Scene::GameObject* old = _root.Get()) {
            Scene::GameObject::Destroy(old);
        }
        Scene::GameObject& root = Scene::GameObject::Create("[" + name + "]");
        Scene::GameObject::DontDestroyOnLoad(root);
        _root = &root;
    }

    // Idempotent.
    void Dispose() override {
        if (this->IsDisposed()) {
            return;
        }
        Rx::ObjectPool<T>::Dispose();
        _asset.reset();
        if (Scene::GameObject* root = _root.Get()) {
            Scene::GameObject::Destroy(root);
        }
        _root = nullptr;
    }

    Scene::GameObject* Root() const { return _root.Get(); }
    bool HasTemplate() const { return _asset != nullptr; }

protected:
    // The reset before deactivation; none by default.
    virtual void ResetInstance(T& /*instance*/) {}

    T* CreateInstance() override {
        Scene::GameObject* root = _root.Get();
        if (!_asset || root == nullptr) {
            Core::Log::Error("EffectPool: no effect template (played before the effects started?)");
            return nullptr;
        }
        Scene::GameObject* object = Scene::Instantiate(_asset, &root->transform());
        if (object == nullptr) {
            return nullptr;
        }
        T* instance = object->GetComponent<T>();
        if (instance == nullptr) {
            Core::Log::Error("EffectPool: the template " + _asset->source() + " lacks the effect component");
            Scene::GameObject::Destroy(object);
        }
        return instance;
    }
    void OnBeforeRent(T* instance) override { instance->gameObject().SetActive(true); }
    void OnBeforeReturn(T* instance) override {
        ResetInstance(*instance);
        instance->gameObject().SetActive(false);
    }
    void OnClear(T* instance) override {
        // Instances live under the root: once it is gone (scene teardown), so are they.
        if (_root.Get() != nullptr) {
            Scene::GameObject::Destroy(&instance->gameObject());
        }
    }

private:
    std::shared_ptr<const Scene::Template> _asset;
    Scene::Ref<Scene::GameObject> _root;
};

}  // namespace Game
