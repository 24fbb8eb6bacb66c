#pragma once
// Camera: an orthographic camera looking along +z from its object's position (its rotation is ignored).
// The view is 2 * orthographicSize world units tall and aspect times that wide, mapped onto the whole
// screen (Screen::width x Screen::height pixels, origin bottom-left).

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scene {

class Camera : public Component {
public:
    // The first enabled camera, active in the hierarchy, on an object tagged "MainCamera", in hierarchy
    // order; nullptr when none. Looks only at the enabled cameras (kept as they enable and disable), so
    // it costs no walk of the scene unless several qualify.
    static Camera* main();

    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    // Screen width / height unless set; ResetAspect returns to following the screen.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    // Screen point (pixels, z = distance in front of the camera) to a world point.
    Core::Vector3 ScreenToWorldPoint(const Core::Vector3& screen) const;
    // World point to a screen point (pixels; z = distance in front of the camera).
    Core::Vector3 WorldToScreenPoint(const Core::Vector3& world) const;
    // Viewport coordinates: 0..1 across the screen.
    Core::Vector3 WorldToViewportPoint(const Core::Vector3& world) const;

    // Fields: "orthographicSize", "aspect" (0: follow the screen).
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    float aspect_ = 0;
};

}  // namespace Scene
