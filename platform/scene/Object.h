#pragma once
// Base of everything that lives in the scene (objects and components) and the generation-checked
// reference to it. A Ref never dangles: once its target is freed, Get() answers nullptr.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Scene {

class Object;

namespace detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot table shared by all Refs; slot 0 is never used. Main thread only. Inline: every Ref::Get asks
// it. Never freed, so objects that end during static destruction still find it.
inline std::vector<Slot>& Slots() {
    static std::vector<Slot>* const slots = new std::vector<Slot>(1);
    return *slots;
}
}  // namespace detail

// Base class: a unique, non-zero instance id for as long as the object exists (ids are never reused).
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique non-zero id; never reused within a process.
    int GetInstanceID() const { return instanceId_; }

protected:
    Object();

private:
    template <class T>
    friend class Ref;
    int instanceId_;
    uint32_t slot_;
};

// Weak, generation-checked handle to a scene object or component. Cheap to copy; does not own.
// Get() is nullptr once the target has been freed (end of the frame of its Destroy, or a scene load).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Taking a Ref needs T complete; reading one (Get) does not, so headers may hold Refs of declared types.
    Ref(T* target) {  // NOLINT: implicit on purpose, like a pointer
        if (target != nullptr) {
            const Object* base = target;
            target_ = target;
            slot_ = base->slot_;
            generation_ = detail::Slots()[slot_].generation;
        }
    }

    // The target, or nullptr when it no longer exists.
    T* Get() const {
        return slot_ != 0 && detail::Slots()[slot_].generation == generation_ ? target_ : nullptr;
    }
    // True while the target exists.
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* target_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class GameObject;
using ObjectRef = Ref<GameObject>;

}  // namespace Scene
