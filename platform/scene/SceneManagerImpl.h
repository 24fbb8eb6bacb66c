#pragma once
// Private state of the SceneManager, shared by the scene's sources. Not part of the public API.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteAtlas.h"
#include "platform/scene/Template.h"

namespace Scene {

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Core::Vector2 position;
};

struct InputState {
    std::vector<PointerEvent> queue;
    bool held = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    Core::Vector2 position{0, 0};
    bool multiTouch = true;
};

// The components of one frame walk, in creation order (Component::order_), null where one left; each
// component says whether it is listed (listed_). Entries come and go as components start, are enabled,
// disabled or destroyed, so a frame walks only the components that are due, not the whole scene. A
// removal during a walk leaves a hole that keeps the others in place; an insertion during a walk lands
// at the component's creation position, so it is walked this frame when that position is still ahead.
struct OrderedList {
    explicit OrderedList(bool Component::*listed) : listed_(listed) {}

    void Add(Component& c) {
        if (c.*listed_) {
            return;
        }
        c.*listed_ = true;
        auto it = LowerBound(c.order_);
        if (it != items.end() && it->order == c.order_) {
            it->component = &c;  // its own hole
            --holes;
            return;
        }
        const size_t at = static_cast<size_t>(it - items.begin());
        items.insert(it, Entry{c.order_, &c});
        if (walking && at <= cursor) {
            ++cursor;  // behind the walk: next frame
        }
    }
    void Remove(Component& c) {
        if (!(c.*listed_)) {
            return;
        }
        c.*listed_ = false;
        auto it = LowerBound(c.order_);
        if (it != items.end() && it->component == &c) {
            it->component = nullptr;
            ++holes;
        }
    }
    // Runs fn on every listed component in order; fn may add and remove components (any of them).
    template <class Fn>
    void Walk(Fn fn) {
        walking = true;
        for (cursor = 0; cursor < items.size(); ++cursor) {
            if (Component* c = items[cursor].component) {
                fn(*c);
            }
        }
        walking = false;
        Compact();
    }
    // Closes the holes once they are half the list; never during a walk.
    void Compact() {
        if (walking || holes == 0 || holes * 2 < items.size()) {
            return;
        }
        std::erase_if(items, [](const Entry& e) { return e.component == nullptr; });
        holes = 0;
    }

private:
    struct Entry {
        uint64_t order;
        Component* component;  // null: a hole
    };
    std::vector<Entry>::iterator LowerBound(uint64_t order) {
        return std::lower_bound(items.begin(), items.end(), order,
                                [](const Entry& e, uint64_t o) { return e.order < o; });
    }

    std::vector<Entry> items;
    size_t holes = 0;
    size_t cursor = 0;
    bool walking = false;
    bool Component::*listed_;
};

struct SceneManager::Impl {
    SceneManager* owner = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots;

    // Components with hooks (transforms are not listed), in creation order; null = removed.
    std::vector<Component*> live;
    size_t removed = 0;
    uint64_t nextOrder = 0;
    // The frame's walks, of enabled components only: those waiting for Start; started ones with an
    // Update or a LateUpdate of their own (a component whose base hook runs leaves that list for good).
    OrderedList starting{&Component::inStarting_};
    OrderedList updating{&Component::inUpdating_};
    OrderedList lateUpdating{&Component::inLateUpdating_};
    size_t objectCount = 0;
    size_t componentCount = 0;

    std::vector<ObjectRef> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;
    bool flushScheduled = false;
    bool flushing = false;

    std::unordered_map<std::string, SceneBuilder> scenes;
    InputState input;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    std::unordered_map<std::string, std::shared_ptr<const SpriteAtlas>> atlases;

    std::shared_ptr<int> life = std::make_shared<int>(0);
    uint64_t serial = 0;  // names this manager in work posted to the loop
    Core::Subscription updateHandle;
    Core::Subscription lateHandle;
    Core::Subscription focus;
    Core::Subscription pause;
    Core::Subscription quit;

    // Lifecycle ----------------------------------------------------------------------------------
    void AddLive(Component& c);
    void RemoveLive(Component& c);
    void Compact();
    // Puts the component on the walks its state asks for and takes it off the others.
    void Relist(Component& c);
    // Brings one component's Awake/OnEnable/OnDisable in line with its state.
    void Refresh(Component& c);
    // Recomputes activeInHierarchy for the subtree and refreshes its components (parents first).
    void RefreshTree(GameObject& o);

    // Frame phases
    void PostInput();
    void ApplyInput();
    void RunUpdate();
    void RunLateUpdate();

    // Destruction
    void ScheduleFlush();
    void Flush();
    void DestroyTree(GameObject& root);
    void DestroyComponentNow(Component& c);
    // Runs OnDisable (when enabled), OnBeforeDestroy and OnDestroy once.
    void RunDestroyHooks(Component& c);
    // Takes the object out of its parent's children or the roots.
    std::unique_ptr<GameObject> Detach(GameObject& o);

    template <class Fn>
    void ForEachAwoken(Fn fn) {
        size_t n = live.size();
        for (size_t i = 0; i < n && i < live.size(); ++i) {
            Component* c = live[i];
            if (c != nullptr && c->awoken_ && !c->destroyed_) {
                fn(*c);
            }
        }
    }
};

// Runs a component hook; an exception is logged, never passed on (one faulty component must not stop
// the frame).
template <class Fn>
void Guarded(Component& c, const char* hook, Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Core::Log::Exception(
            e, std::string(hook) + " of " + c.TypeName() + " on '" + c.gameObject().name() + "'");
    }
}

}  // namespace Scene
