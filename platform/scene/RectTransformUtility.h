#pragma once
// Conversions between screen points and rect transforms. camera == nullptr means an overlay canvas,
// whose world space is the screen in pixels.

#include "platform/core/Math.h"

namespace Scene {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point as a point in rect's local space (on its z = 0 plane); always true for the flat
    // scenes here (kept as bool for the callers that test it).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Core::Vector2 screenPoint,
                                                   const Camera* camera, Core::Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Core::Vector2 screenPoint,
                                                   const Camera* camera, Core::Vector3& worldPoint);
    // Whether the screen point falls inside rect (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Core::Vector2 screenPoint,
                                             const Camera* camera);
    static Core::Vector2 WorldToScreenPoint(const Camera* camera, const Core::Vector3& world);
};

}  // namespace Scene
