/*
 * Keeps the main and UI cameras found at Start, frames the board with the main one and carries
 * points between camera spaces by way of the screen. The two cameras are held as scene references
 * and fetched anew for each call, so their users check for nullptr first. Init also reads the
 * screen size stored by Start, so Start has to run before it. The effect camera is not stored but
 * asked of the container.
 */
#include "game/view/CameraController.h"

#include "game/view/AdapScreenHelper.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {
std::string PointText(const Core::Vector3& p) {
    return Core::Format("({0:F2}, {1:F2}, {2:F2})", p.x, p.y, p.z);
}
}  // namespace

Async::Task<> CameraController::Start() {
    _mainCamera = Scene::Camera::main();
    // A scene without this object still starts; UICamera then stays nullptr and
    // UIScreenToWorldPoint returns the zero vector.
    if (Scene::GameObject* ui = Scene::GameObject::Find("UICamera")) {
        _uiCamera = ui->GetComponent<Scene::Camera>();
    }
    _screenWidth = static_cast<float>(Scene::Screen::width());
    _screenHeight = static_cast<float>(Scene::Screen::height());
    co_return;
}

Scene::Camera* CameraController::UICamera() const {
    return _uiCamera.Get();
}

Scene::Camera* CameraController::MainCamera() const {
    return _mainCamera.Get();
}

Scene::Camera* CameraController::EffectCamera() const {
    return _services != nullptr ? _services->TryResolve<Scene::Camera>("EffectCamera").get() : nullptr;
}

Core::Vector3 CameraController::GameScreenToWorldPoint(Core::Vector3 screenPoint) const {
    Scene::Camera* main = MainCamera();
    return main != nullptr ? main->ScreenToWorldPoint(screenPoint) : Core::Vector3{};
}

Core::Vector3 CameraController::UIScreenToWorldPoint(Core::Vector3 point) const {
    Scene::Camera* ui = UICamera();
    Scene::Camera* main = MainCamera();
    if (ui == nullptr || main == nullptr) {
        return {};
    }
    return main->ScreenToWorldPoint(ui->WorldToScreenPoint(point));
}

void CameraController::Init(const Bounds& bounds) {
    Scene::Camera* main = MainCamera();
    if (main == nullptr) {
        Core::Log::Error("CameraController: Init without a main camera");
        return;
    }
    const Core::Vector3 c = bounds.center;
    const Core::Vector3 s = bounds.size;
    Scene::Transform& t = main->transform();
    t.SetPosition({c.x, c.y + 0.4f, c.z});
    switch (AdapScreenHelper::ScreenType()) {
        case ScreenType::ERefrence:
            t.SetPosition({c.x, c.y + 0.7f, c.z});
            main->SetOrthographicSize(9.6f);
            break;
        case ScreenType::EMoreHeight:
            // The board's width fills the screen's width.
            t.SetPosition({c.x, c.y + 1.1f, c.z});
            // Orthographic size is half the view's height, so half the width is multiplied by
            // height over width: s.x = 9 on 1080 x 2400 gives 4.5 * 2.222 = 10, a view 20 high and
            // 9 wide.
            main->SetOrthographicSize(s.x * 0.5f * (_screenHeight / _screenWidth));
            break;
        case ScreenType::EMoreWidth:
            t.SetPosition({c.x, c.y + 0.7f, c.z});
            // The view becomes 16/9 of the box's height: s.y = 9 gives size 8, so 16 units are
            // visible.
            main->SetOrthographicSize(s.y * 8.0f / 9.0f);
            break;
    }
}

Core::Vector3 CameraController::ConvertPosBetweenCameras(const Scene::Camera& camera1,
                                                         const Scene::Camera& camera2,
                                                         Core::Vector3 position) const {
    Core::Vector3 screen = camera1.WorldToScreenPoint(position);
    Core::Log::Info("Screen Pos : " + PointText(screen));
    // Replaces the depth that came from camera1, which would otherwise go into camera2's
    // conversion.
    screen.z = camera2.transform().position().z;
    const Core::Vector3 world = camera2.ScreenToWorldPoint(screen);
    Core::Log::Info("Effect Pos : " + PointText(world));
    return {world.x, world.y, 0};
}

}  // namespace Game
