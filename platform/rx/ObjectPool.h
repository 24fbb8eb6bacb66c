#pragma once
// Rx::ObjectPool<T>: base of the pools of reusable instances. No size limit.
//
// Rent: takes the oldest idle instance, or creates one with CreateInstance(); then OnBeforeRent
// (activation). Return: OnBeforeReturn (the reset hook and deactivation), then kept idle.
// Clear/Dispose: OnClear destroys each idle instance. Rented instances stay with their renters.
//
// The pool owns every instance CreateInstance() returns. The default hooks call SetActive(true/false)
// when T has it, and OnClear deletes the instance: pools whose instances belong to someone else
// (scene objects) override OnClear to destroy them there.

#include <algorithm>
#include <deque>
#include <memory>

#include "platform/async/Delay.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"

namespace Rx {

template <class T>
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Derived hooks are gone by the time this runs, so a derived pool calls Dispose() in its own
    // destructor to destroy its idle instances; a preload still running stops.
    virtual ~ObjectPool() { *alive_ = false; }

    // An idle instance, else a new one; activated. nullptr after Dispose() (logged).
    T* Rent() {
        if (disposed_) {
            Core::Log::Error("ObjectPool: Rent() on a disposed pool");
            return nullptr;
        }
        T* instance = nullptr;
        if (!idle_.empty()) {
            instance = idle_.front();
            idle_.pop_front();
        } else {
            instance = CreateInstance();
            if (instance == nullptr) {
                Core::Log::Error("ObjectPool: CreateInstance() gave no instance");
                return nullptr;
            }
        }
        OnBeforeRent(instance);
        return instance;
    }

    // Resets, deactivates and keeps the instance idle. nullptr and an instance that is already idle are
    // refused (logged); after Dispose() the instance is destroyed.
    void Return(T* instance) {
        if (instance == nullptr) {
            Core::Log::Error("ObjectPool: Return(nullptr)");
            return;
        }
        if (std::find(idle_.begin(), idle_.end(), instance) != idle_.end()) {
            Core::Log::Error("ObjectPool: instance returned twice");
            return;
        }
        if (disposed_) {
            OnClear(instance);
            return;
        }
        OnBeforeReturn(instance);
        idle_.push_back(instance);
    }

    // Creates instances until the pool holds preloadCount idle ones, at most threshold (at least 1) in
    // each frame: the first batch when the task starts, each further batch one frame later. Every new
    // instance goes through Return() (reset and deactivated). Ends early when the pool is disposed.
    Async::Task<> PreloadAsync(int preloadCount, int threshold) {
        std::shared_ptr<bool> alive = alive_;
        const int perFrame = std::max(1, threshold);
        while (true) {
            if (!*alive || disposed_) {
                co_return;
            }
            for (int made = 0; made < perFrame && Count() < preloadCount; ++made) {
                T* instance = CreateInstance();
                if (instance == nullptr) {
                    co_return;
                }
                Return(instance);
            }
            if (Count() >= preloadCount) {
                co_return;
            }
            co_await Async::NextFrame();
        }
    }

    // Destroys every idle instance.
    void Clear() {
        std::deque<T*> idle;
        idle.swap(idle_);
        for (T* t : idle) {
            OnClear(t);
        }
    }
    // Clears the pool; afterwards Rent() gives nullptr and Return() destroys what comes back.
    // Idempotent.
    void Dispose() {
        if (disposed_) {
            return;
        }
        disposed_ = true;
        Clear();
    }
    bool IsDisposed() const { return disposed_; }

    // Number of idle instances.
    int Count() const { return static_cast<int>(idle_.size()); }

protected:
    virtual T* CreateInstance() = 0;
    virtual void OnBeforeRent(T* instance) {
        if constexpr (requires { instance->SetActive(true); }) {
            instance->SetActive(true);
        }
    }
    virtual void OnBeforeReturn(T* instance) {
        if constexpr (requires { instance->SetActive(false); }) {
            instance->SetActive(false);
        }
    }
    virtual void OnClear(T* instance) { delete instance; }

private:
    std::deque<T*> idle_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Rx
