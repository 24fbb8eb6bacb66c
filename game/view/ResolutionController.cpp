/*
 * Creates the board outline and the backdrop from templates, then fits them to the board and the
 * camera. PreLoad awaits Create for each and keeps the sprite renderers it returns; Init places
 * both, sizes the outline from the bounds and scales the backdrop to the main camera's view. Init
 * reads the camera's position and orthographic size as they stand, so a later change of the camera
 * needs another Init.
 */
#include "game/view/ResolutionController.h"

#include <stdexcept>

#include "game/view/AdapScreenHelper.h"
#include "game/view/ICamera.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {
constexpr float kUnitsPerPixel = 0.01f;  // one world unit per 100 texture pixels
}

ResolutionController::ResolutionController(App::Container& services)
    : ResolutionController(services.Resolve<App::VirtualFileSystem>(), services.Resolve<ICamera>()) {}

ResolutionController::ResolutionController(std::shared_ptr<App::VirtualFileSystem> vfs,
                                           std::shared_ptr<ICamera> camera)
    : _vfs(std::move(vfs)), _camera(std::move(camera)) {}

ResolutionController::~ResolutionController() = default;

// path is taken by value so that the coroutine owns it across the await; vfs is a bare pointer
// that the caller must keep alive until the load ends.
Async::Task<Scene::SpriteRenderer*> ResolutionController::Create(App::VirtualFileSystem* vfs,
                                                                 std::string path) {
    if (vfs == nullptr) {
        throw std::runtime_error("ResolutionController: no virtual file system to load " + path);
    }
    std::shared_ptr<const Scene::Template> source = co_await Scene::Assets::LoadTemplateAsync(*vfs, path);
    Scene::GameObject* object = Scene::Instantiate(source);
    if (object == nullptr) {
        throw std::runtime_error("ResolutionController: could not create " + path);
    }
    auto* renderer = object->GetComponentInChildren<Scene::SpriteRenderer>(true);
    if (renderer == nullptr) {
        // No reference to the new object has been handed out yet, so it has to be destroyed before
        // the throw or it would stay in the scene.
        Scene::GameObject::Destroy(object);
        throw std::runtime_error("ResolutionController: " + path + " has no sprite renderer");
    }
    co_return renderer;
}

Async::Task<> ResolutionController::PreLoad() {
    _outline = co_await Create(_vfs.get(), OutlinePath);
    _bkg = co_await Create(_vfs.get(), BackdropPath);
}

void ResolutionController::Init(const Bounds& bounds) {
    Scene::SpriteRenderer* outline = _outline.Get();
    Scene::SpriteRenderer* bkg = _bkg.Get();
    Scene::Camera* main = _camera ? _camera->MainCamera() : nullptr;
    if (outline == nullptr || bkg == nullptr || main == nullptr) {
        Core::Log::Error("ResolutionController: Init before PreLoad or without a main camera");
        return;
    }
    const Core::Vector3 c = bounds.center;
    const Core::Vector3 s = bounds.size;
    outline->transform().SetPosition({c.x, c.y - 1.5f, c.z + 1});
    outline->SetSize({s.x - 0.4f, s.y - 0.4f});
    bkg->transform().SetPosition(main->transform().position());

    const auto& sprite = bkg->sprite();
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) {
        Core::Log::Error("ResolutionController: the backdrop has no sprite to scale");
        return;
    }
    float scale = 0;
    if (AdapScreenHelper::ScreenType() == ScreenType::EMoreWidth) {
        // View width over sprite width, in world units: size 8 and aspect 0.75 show 12 units, and
        // a 1000 pixel wide sprite covers 10, so the scale is 1.2.
        scale = 2 * main->orthographicSize() * main->aspect() / (sprite->width() * kUnitsPerPixel);
    } else {
        // Fitted by height instead: size 9.6 shows 19.2 units, which a 1920 pixel high sprite
        // covers at scale 1.
        scale = 2 * main->orthographicSize() / (sprite->height() * kUnitsPerPixel);
    }
    bkg->transform().SetLocalScale({scale, scale, 0});
}

void ResolutionController::Dispose() {
    if (Scene::SpriteRenderer* outline = _outline.Get()) {
        Scene::GameObject::Destroy(&outline->gameObject());
    }
    if (Scene::SpriteRenderer* bkg = _bkg.Get()) {
        Scene::GameObject::Destroy(&bkg->gameObject());
    }
    // With the references empty a second Dispose destroys nothing, and Init logs and returns until
    // PreLoad runs again.
    _outline = nullptr;
    _bkg = nullptr;
}

}  // namespace Game
