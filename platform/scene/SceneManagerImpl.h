#pragma once
// Private state of the SceneManager, shared by the scene's sources. Not part of the public API.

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

// Components in creation order, null where one left; each component knows its slot (slot_).
// Removal keeps the order and the slots of the others, so a list may lose entries while it is walked.
struct PhaseList {
    explicit PhaseList(size_t Component::*slot) : slot_(slot) {}

    void Add(Component& c) {
        c.*slot_ = items.size();
        items.push_back(&c);
    }
    void Remove(Component& c) {
        size_t& i = c.*slot_;
        if (i < items.size() && items[i] == &c) {
            items[i] = nullptr;
            ++holes;
        }
        i = static_cast<size_t>(-1);
    }
    // Closes the holes once they are half the list; only between walks.
    void Compact() {
        if (holes == 0 || holes * 2 < items.size()) {
            return;
        }
        size_t w = 0;
        for (Component* c : items) {
            if (c != nullptr) {
                c->*slot_ = w;
                items[w++] = c;
            }
        }
        items.resize(w);
        holes = 0;
    }

    std::vector<Component*> items;
    size_t holes = 0;

private:
    size_t Component::*slot_;
};

struct SceneManager::Impl {
    SceneManager* owner = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots;

    // Components with hooks (transforms are not listed), in creation order; null = removed.
    std::vector<Component*> live;
    size_t removed = 0;
    // The frame's walks: not yet started; with an Update or a LateUpdate of their own (a component
    // whose base hook runs leaves that list).
    PhaseList starting{&Component::startIndex_};
    PhaseList updating{&Component::updateIndex_};
    PhaseList lateUpdating{&Component::lateIndex_};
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
    Core::Subscription updateHandle;
    Core::Subscription lateHandle;
    Core::Subscription focus;
    Core::Subscription pause;
    Core::Subscription quit;

    // Lifecycle ----------------------------------------------------------------------------------
    void AddLive(Component& c);
    void RemoveLive(Component& c);
    void Compact();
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
