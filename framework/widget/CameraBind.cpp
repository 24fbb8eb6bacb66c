/*
 * Publishes the camera on this object in the current service container, under a key that
 * Deserialize reads and Start uses.
 */
#include "framework/widget/CameraBind.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "framework/extra/Services.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace Game {

void CameraBind::Start() {
    // An empty key ends quietly, while a missing camera or container is logged as an error; if
    // both are missing, the message names the camera.
    if (CameraKey.empty()) {
        return;
    }
    App::Container* services = Norvik::Extra::Services::Current();
    Scene::Camera* camera = gameObject().GetComponent<Scene::Camera>();
    if (services == nullptr || camera == nullptr) {
        Core::Log::Error("CameraBind on '" + gameObject().name() + "': no " +
                         (camera == nullptr ? "camera" : "service container") + " for '" + CameraKey + "'");
        return;
    }
    // The empty deleter keeps the container from deleting the camera, which its object owns.
    services->Instance<Scene::Camera>(CameraKey,
                                      std::shared_ptr<Scene::Camera>(camera, [](Scene::Camera*) {}));
}

void CameraBind::Deserialize(const nlohmann::json& f, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(f, {"CameraKey"}, "CameraBind");
    CameraKey = Scene::Fields::ReadString(f, "CameraKey", CameraKey);
}

}  // namespace Game
