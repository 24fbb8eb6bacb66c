#pragma once
// BasePool<T>: a pool of one template's T component (T a scene component type). PreLoad loads the
// template through the virtual file system, creates the holder "[<T>]" (kept across scene loads) and
// preloads instances under it, at most threshold per frame. Returned instances go back under the
// holder, inactive; cleared ones are destroyed with their objects.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/persist/RecordType.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/rx/Interval.h"
#include "platform/rx/ObjectPool.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Norvik::Extra::Pool {

// What the pool service needs of every pool, whatever its component type.
class IPoolBase {
public:
    virtual ~IPoolBase() = default;
    virtual void Dispose() = 0;
};

template <class T>
class BasePool : public Rx::ObjectPool<T>, public IPoolBase {
public:
    BasePool() = default;
    ~BasePool() override { Dispose(); }

    // The file system must outlive the pool. Throws Scene::AssetError when the template does not load.
    Async::Task<> PreLoad(std::shared_ptr<App::VirtualFileSystem> fileSystem, std::string path,
                          int preloadCount, int threshold) {
        fileSystem_ = std::move(fileSystem);
        path_ = std::move(path);
        preloadCount_ = preloadCount;
        threshold_ = threshold;
        template_ = co_await Scene::Assets::LoadTemplateAsync(*fileSystem_, path_);
        Scene::GameObject& holder = Scene::GameObject::Create("[" + Persist::SimpleTypeName(typeid(T)) + "]");
        Scene::GameObject::DontDestroyOnLoad(holder);
        holder_ = &holder;
        co_await this->PreloadAsync(preloadCount_, threshold_);
    }

    // Destroys idle instances down to max(minSize, idle count x instanceCountRatio).
    void Shrink(float instanceCountRatio, int minSize, bool callOnBeforeRent = false) {
        const int count = this->Count();
        const int keep =
            std::max(minSize, static_cast<int>(count * std::clamp(instanceCountRatio, 0.0f, 1.0f)));
        for (int i = keep; i < count; ++i) {
            T* instance = this->TakeIdle();
            if (instance == nullptr) {
                break;
            }
            if (callOnBeforeRent) {
                this->OnBeforeRent(instance);
            }
            this->OnClear(instance);
        }
    }
    // Shrinks every checkInterval ms until the subscription is reset.
    [[nodiscard]] Core::Subscription StartShrinkTimer(int checkIntervalMs, float instanceCountRatio,
                                                      int minSize, bool callOnBeforeRent = false) {
        return Rx::Interval(checkIntervalMs, [this, instanceCountRatio, minSize, callOnBeforeRent](int64_t) {
            Shrink(instanceCountRatio, minSize, callOnBeforeRent);
        });
    }
    void Clear(bool callOnBeforeRent = false) {
        if (callOnBeforeRent) {
            Shrink(0.0f, 0, true);
        } else {
            Rx::ObjectPool<T>::Clear();
        }
    }

    void Dispose() override {
        Rx::ObjectPool<T>::Dispose();
        if (Scene::GameObject* holder = holder_.Get()) {
            Scene::GameObject::Destroy(holder);
        }
        holder_ = nullptr;
    }

    const std::string& Path() const { return path_; }
    Scene::GameObject* Holder() const { return holder_.Get(); }

protected:
    T* CreateInstance() override {
        if (!template_ || !holder_) {
            return nullptr;
        }
        Scene::GameObject* object = Scene::Instantiate(template_, &holder_->transform());
        if (object == nullptr) {
            return nullptr;
        }
        T* component = object->GetComponent<T>();
        if (component == nullptr) {
            Core::Log::Error("BasePool: the template " + path_ + " has no " +
                             Persist::SimpleTypeName(typeid(T)));
            Scene::GameObject::Destroy(object);
        }
        return component;
    }
    void OnBeforeRent(T* instance) override {
        if (!taking_) {
            instance->gameObject().SetActive(true);
        }
    }
    void OnBeforeReturn(T* instance) override {
        if (Scene::GameObject* holder = holder_.Get()) {
            instance->gameObject().transform().SetParent(&holder->transform(), false);
        }
        instance->gameObject().SetActive(false);
    }
    void OnClear(T* instance) override { Scene::GameObject::Destroy(&instance->gameObject()); }

private:
    // One idle instance out of the pool without activating it (nullptr when none is idle).
    T* TakeIdle() {
        if (this->Count() == 0) {
            return nullptr;
        }
        // Renting an idle instance never creates one; taking_ keeps it inactive.
        taking_ = true;
        T* instance = this->Rent();
        taking_ = false;
        return instance;
    }

    std::shared_ptr<App::VirtualFileSystem> fileSystem_;
    std::shared_ptr<const Scene::Template> template_;
    Scene::Ref<Scene::GameObject> holder_;
    std::string path_;
    int preloadCount_ = 0;
    int threshold_ = 0;
    bool taking_ = false;
};

}  // namespace Norvik::Extra::Pool
