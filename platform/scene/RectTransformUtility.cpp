#include "platform/scene/RectTransformUtility.h"

#include "platform/scene/Camera.h"
#include "platform/scene/RectTransform.h"

namespace Scene {

namespace {
Core::Vector3 ScreenToWorld(Core::Vector2 screen, const Camera* camera) {
    if (camera == nullptr) {
        return {screen.x, screen.y, 0};
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Core::Vector2 screenPoint, const Camera* camera,
                                                              Core::Vector3& worldPoint) {
    // Flat scene: the ray through the screen point meets the rect's plane straight ahead.
    Core::Vector3 w = ScreenToWorld(screenPoint, camera);
    w.z = rect.position().z;
    worldPoint = w;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Core::Vector2 screenPoint, const Camera* camera,
                                                              Core::Vector2& localPoint) {
    // The depth of the rect's plane moves only z, which the local point drops: the rect's world position
    // (a walk up its parents) is not needed here.
    const Core::Vector3 local = rect.InverseTransformPoint(ScreenToWorld(screenPoint, camera));
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Core::Vector2 screenPoint,
                                                        const Camera* camera) {
    Core::Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) {
        return false;
    }
    const Core::Rect r = rect.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Core::Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Core::Vector3& world) {
    if (camera == nullptr) {
        return {world.x, world.y};
    }
    const Core::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace Scene
