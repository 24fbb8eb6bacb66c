#pragma once
// Private state of the SceneManager, shared by the scene's sources. Not part of the public API.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/loop/MainLoop.h"
#include "platform/rx/Subscription.h"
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

struct SceneManager::Impl {
    SceneManager* owner = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots;

    // Components with hooks (transforms are not listed), in creation order; null = removed.
    std::vector<Component*> live;
    size_t removed = 0;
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
    Loop::Handle updateHandle;
    Loop::Handle lateHandle;
    Rx::Subscription focus;
    Rx::Subscription pause;
    Rx::Subscription quit;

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
