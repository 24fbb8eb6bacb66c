/*
 * Keeps a list of the enabled cameras and converts points between world, viewport and screen space
 * for an orthographic view. OnEnable, OnDisable and the destructor maintain the list, and main()
 * searches it for the camera to use. The conversions share one model: half the view height is
 * orthographicSize_, half the width is that times aspect(), and the view is centred on the
 * transform's position.
 */
#include "platform/scene/Camera.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace Scene {

namespace {

// Cameras that are enabled and active in the hierarchy, in the order they became so.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

bool Qualifies(const Camera& c) {
    return c.gameObject().CompareTag("MainCamera") && !c.IsDestroyPending() &&
           !c.gameObject().IsDestroyPending();
}

}  // namespace

Camera::~Camera() {
    // main() dereferences the entries, so a dead camera must not stay listed. Does nothing for one
    // that is not in the list.
    Forget(this);
}

void Camera::OnEnable() {
    // Removing first keeps the list free of duplicates.
    Forget(this);
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera* Camera::main() {
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        return nullptr;
    }
    Camera* only = nullptr;
    int count = 0;
    for (Camera* c : EnabledCameras()) {
        if (Qualifies(*c)) {
            only = c;
            ++count;
        }
    }
    // With several matches, only holds the last one enabled, which need not be the first in the
    // hierarchy.
    if (count <= 1) {
        return only;
    }
    // Several qualify: hierarchy order decides, which only a walk knows.
    for (GameObject* root : sm->GetRootGameObjects()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>(false)) {
            if (c->isActiveAndEnabled() && Qualifies(*c)) {
                return c;
            }
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    if (aspect_ > 0) {
        return aspect_;
    }
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// Pixels become 0..1 fractions, then -1..1 offsets from the centre. With size 5, aspect 2 and the
// camera at x = 0, u = 0.75 gives x = 0.5 * 10 = 5.
Core::Vector3 Camera::ScreenToWorldPoint(const Core::Vector3& screen) const {
    const Core::Vector3 cam = transform().position();
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * aspect();
    const float u = screen.x / static_cast<float>(Screen::width());
    const float v = screen.y / static_cast<float>(Screen::height());
    return {cam.x + (u * 2 - 1) * halfW, cam.y + (v * 2 - 1) * halfH, cam.z + screen.z};
}

Core::Vector3 Camera::WorldToViewportPoint(const Core::Vector3& world) const {
    const Core::Vector3 cam = transform().position();
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * aspect();
    // Not clamped: a point 10 units above the camera with size 5 gives (2 + 1) / 2 = 1.5. A view
    // of zero size gives the centre, 0.5, instead of a division by zero.
    return {halfW != 0 ? ((world.x - cam.x) / halfW + 1) / 2 : 0.5f,
            halfH != 0 ? ((world.y - cam.y) / halfH + 1) / 2 : 0.5f, world.z - cam.z};
}

Core::Vector3 Camera::WorldToScreenPoint(const Core::Vector3& world) const {
    const Core::Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(Screen::width()), vp.y * static_cast<float>(Screen::height()), vp.z};
}

void Camera::Deserialize(const nlohmann::json& fields, const InstanceContext& /*context*/) {
    Fields::RequireOnly(fields, {"orthographicSize", "aspect"}, "Camera");
    orthographicSize_ = Fields::ReadFloat(fields, "orthographicSize", orthographicSize_);
    aspect_ = Fields::ReadFloat(fields, "aspect", aspect_);
}

void Camera::DumpFields(std::string& out) const {
    SceneDump::Field(out, "size", SceneDump::Number(orthographicSize_));
    // Writes the aspect in effect, so a stored 0 appears as the screen's ratio.
    SceneDump::Field(out, "aspect", SceneDump::Number(aspect()));
}

}  // namespace Scene
