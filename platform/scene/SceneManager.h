#pragma once
// SceneManager: owns the scene graph (every root object), drives the component lifecycle from the main
// loop, loads scenes, and holds the input state and the asset caches. One per process or test:
// constructing it makes it Current() (the destructor clears it and destroys every object at once,
// hooks included). Main thread only.
//
// Frame phases it registers with the loop:
//   posted work (first)     injected pointer events are applied (Input), re-posted every frame
//   update, order 0         Start for components due to start, then Update, in creation order
//   late update, order 0    LateUpdate in creation order
//   end of frame            deferred destroys (GameObject::Destroy)
// Application focus, pause and quit (Rx::AppEvents) are forwarded to every awoken component.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"

namespace Loop {
class MainLoop;
}

namespace Scene {

class GameObject;
class Component;

class SceneManager {
public:
    explicit SceneManager(Loop::MainLoop& loop);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The live manager, or nullptr.
    static SceneManager* Current();

    // Scenes ----------------------------------------------------------------------------------------
    // A scene is a name and a builder that creates its objects (cameras, canvases, ...).
    using SceneBuilder = std::function<void()>;
    void RegisterScene(std::string name, SceneBuilder builder);
    // Single mode: at the next frame, destroys every root not marked DontDestroyOnLoad (hooks run at
    // once), makes the scene active and runs its builder. Completes with false (logged) for a scene
    // that was never registered; nothing is destroyed then.
    static Async::Task<bool> LoadScene(std::string name);
    const std::string& activeSceneName() const { return activeScene_; }

    // Roots in order: those of the active scene and the ones kept across loads, as created.
    std::vector<GameObject*> GetRootGameObjects() const;
    // Number of live objects and of live components (transforms included).
    size_t objectCount() const;
    size_t componentCount() const;

    Loop::MainLoop& loop() const { return loop_; }

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    friend class GameObject;
    friend class Component;

    Loop::MainLoop& loop_;
    std::string activeScene_ = "Main";
    std::unique_ptr<Impl> impl_;
};

}  // namespace Scene
