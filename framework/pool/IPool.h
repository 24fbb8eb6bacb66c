#pragma once
// IPool: pools of template instances, one per pool class T (a BasePool of TB). Every operation but
// PreLoad looks the pool up by T and does nothing when there is none (Rent then gives nullptr).
#include <memory>
#include <string>
#include <typeindex>

#include "framework/extra/ManagerProvider.h"
#include "framework/pool/BasePool.h"

namespace Norvik::Extra::Pool {

class IPool {
public:
    virtual ~IPool() = default;

    // Makes a new T, enters it under T (replacing an earlier one, which is disposed) and awaits its preload.
    template <class T, class TB>
    Async::Task<> PreLoad(std::string path, int preloadCount, int threshold) {
        auto pool = std::make_shared<T>();
        std::shared_ptr<App::VirtualFileSystem> fileSystem = FileSystem();
        if (!fileSystem) {
            throw std::runtime_error("IPool: the pool service has not started");
        }
        Enter(typeid(T), pool);
        co_await pool->PreLoad(std::move(fileSystem), std::move(path), preloadCount, threshold);
    }
    template <class T, class TB>
    TB* Rent() {
        std::shared_ptr<T> pool = Find<T>();
        return pool ? pool->Rent() : nullptr;
    }
    template <class T, class TB>
    void Return(TB* tb) {
        if (std::shared_ptr<T> pool = Find<T>()) {
            pool->Return(tb);
        }
    }
    template <class T, class TB>
    void Shrink(float instanceCountRatio, int minSize, bool callOnBeforeRent = false) {
        if (std::shared_ptr<T> pool = Find<T>()) {
            pool->Shrink(instanceCountRatio, minSize, callOnBeforeRent);
        }
    }
    // An empty subscription when there is no pool of T.
    template <class T, class TB>
    [[nodiscard]] Core::Subscription StartShrinkTimer(int checkIntervalMs, float instanceCountRatio,
                                                      int minSize, bool callOnBeforeRent = false) {
        std::shared_ptr<T> pool = Find<T>();
        return pool ? pool->StartShrinkTimer(checkIntervalMs, instanceCountRatio, minSize, callOnBeforeRent)
                    : Core::Subscription();
    }
    template <class T, class TB>
    void Clear(bool callOnBeforeRent = false) {
        if (std::shared_ptr<T> pool = Find<T>()) {
            pool->Clear(callOnBeforeRent);
        }
    }
    template <class T, class TB>
    bool TryGetPool(std::shared_ptr<T>& pool) {
        pool = Find<T>();
        return pool != nullptr;
    }
    template <class T, class TB>
    void Dispose() {
        if (std::shared_ptr<T> pool = Find<T>()) {
            pool->Dispose();
        }
    }

    // The erased table.
    virtual std::shared_ptr<App::VirtualFileSystem> FileSystem() = 0;
    virtual void Enter(std::type_index type, std::shared_ptr<IPoolBase> pool) = 0;
    virtual std::shared_ptr<IPoolBase> Lookup(std::type_index type) = 0;

private:
    template <class T>
    std::shared_ptr<T> Find() {
        return std::static_pointer_cast<T>(Lookup(typeid(T)));
    }
};

// Start: fetches the file system and makes the table; a failure is a failed completion carrying
// "PoolManager Error On Start" (406). Quit disposes every pool.
class IPoolInternal : public IManagerInternal {};

}  // namespace Norvik::Extra::Pool
