#pragma once
// ICamera: the main camera over the board, the UI camera and the effect camera, and conversions between
// them. Cameras are scene components: a returned pointer is valid while its object lives.

#include "game/controller/IController.h"
#include "game/view/Bounds.h"
#include "platform/core/Math.h"

namespace Scene {
class Camera;
}

namespace Game {

class ICamera : public IController {
public:
    // The camera of the object "UICamera", found at start; nullptr before.
    virtual Scene::Camera* UICamera() const = 0;
    virtual Scene::Camera* MainCamera() const = 0;
    // The camera the service container holds under "EffectCamera", looked up on every call; nullptr
    // when none is registered.
    virtual Scene::Camera* EffectCamera() const = 0;
    // The main camera's screen-to-world conversion.
    virtual Core::Vector3 GameScreenToWorldPoint(Core::Vector3 screenPoint) const = 0;
    // A world point of the UI camera to a world point of the main camera (through the screen).
    virtual Core::Vector3 UIScreenToWorldPoint(Core::Vector3 point) const = 0;
    // Places and sizes the main camera over the board's view bounds.
    virtual void Init(const Bounds& bounds) = 0;
    virtual Scene::Camera* GetUICamera() const = 0;
    // camera2's world point (x, y, 0) of camera1's screen point of position, at camera2's own depth.
    virtual Core::Vector3 ConvertPosBetweenCameras(const Scene::Camera& camera1, const Scene::Camera& camera2,
                                                   Core::Vector3 position) const = 0;
};

}  // namespace Game
