#pragma once
// IRaycastFilter: lets a component veto pointer hits on its object and on everything below it.
// Any component may implement it (next to a graphic, or on a parent such as a mask); the pointer
// dispatcher asks every enabled one on the hit graphic's object and its ancestors.

#include "platform/core/Math.h"

namespace Scene {
class Camera;
}

namespace UI {

class IRaycastFilter {
public:
    // Whether a pointer at screenPoint (pixels) may hit here. eventCamera is the camera of the canvas
    // (nullptr for an overlay canvas). Called during hit testing: must not change the scene.
    virtual bool IsRaycastLocationValid(Core::Vector2 screenPoint,
                                        const Scene::Camera* eventCamera) const = 0;

protected:
    ~IRaycastFilter() = default;
};

}  // namespace UI
