#pragma once

#include "game/view/ICamera.h"
#include "platform/scene/Object.h"

namespace App {
class Container;
}

namespace Game {

class CameraController final : public ICamera {
public:
    CameraController() = default;

    // Service fields: the container (for the keyed effect camera).
    void Inject(App::Container& services) { _services = &services; }

    void Awake() override {}
    // Takes the main camera, the camera of "UICamera" and the screen size; completes at once.
    Async::Task<> Start() override;
    void Dispose() override { _mainCamera = nullptr; }

    Scene::Camera* UICamera() const override;
    Scene::Camera* MainCamera() const override;
    Scene::Camera* EffectCamera() const override;
    Core::Vector3 GameScreenToWorldPoint(Core::Vector3 screenPoint) const override;
    Core::Vector3 UIScreenToWorldPoint(Core::Vector3 point) const override;
    // Does nothing (logged) before the start found a main camera.
    void Init(const Bounds& bounds) override;
    Scene::Camera* GetUICamera() const override { return UICamera(); }
    Core::Vector3 ConvertPosBetweenCameras(const Scene::Camera& camera1, const Scene::Camera& camera2,
                                           Core::Vector3 position) const override;

private:
    App::Container* _services = nullptr;
    Scene::Ref<Scene::Camera> _mainCamera;
    Scene::Ref<Scene::Camera> _uiCamera;
    float _screenWidth = 0;
    float _screenHeight = 0;
};

}  // namespace Game
