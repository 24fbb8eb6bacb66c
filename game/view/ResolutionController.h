/*
 * Declares the controller of the board's outline and backdrop, whose renderers are set by PreLoad,
 * used by Init and cleared by Dispose.
 */
#pragma once

#include <memory>
#include <string>

#include "game/view/IResolution.h"
#include "platform/scene/Object.h"

namespace App {
class Container;
class VirtualFileSystem;
}  // namespace App
namespace Scene {
class SpriteRenderer;
}

namespace Game {

class ICamera;

class ResolutionController final : public IResolution {
public:
    static constexpr const char* OutlinePath = "Assets/Asset/Prefabs/Game/board_outline.prefab";
    static constexpr const char* BackdropPath = "Assets/Asset/Prefabs/Game/board_bkg.prefab";

    // Takes the virtual file system and ICamera from the container.
    explicit ResolutionController(App::Container& services);
    // Either pointer may be null here: without a file system PreLoad throws, and without a camera
    // Init logs and does nothing.
    ResolutionController(std::shared_ptr<App::VirtualFileSystem> vfs, std::shared_ptr<ICamera> camera);
    ~ResolutionController() override;

    Async::Task<> PreLoad() override;
    // Nothing (logged) before PreLoad or without a main camera.
    void Init(const Bounds& bounds) override;
    void Dispose() override;

    // nullptr before PreLoad and after Dispose, as for Backdrop below.
    Scene::SpriteRenderer* Outline() const { return _outline.Get(); }
    Scene::SpriteRenderer* Backdrop() const { return _bkg.Get(); }

private:
    static Async::Task<Scene::SpriteRenderer*> Create(App::VirtualFileSystem* vfs, std::string path);

    // Held for the controller's life, which keeps the pointer passed to Create valid while PreLoad
    // awaits.
    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::shared_ptr<ICamera> _camera;
    Scene::Ref<Scene::SpriteRenderer> _outline;
    Scene::Ref<Scene::SpriteRenderer> _bkg;
};

}  // namespace Game
