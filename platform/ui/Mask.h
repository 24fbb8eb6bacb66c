#pragma once
// Mask and RectMask2D: clip their children to their own rect. Nothing is drawn here, but pointer hits on
// the children outside the rect are refused (both are raycast filters). A Mask draws its own graphic when
// showMaskGraphic; a RectMask2D needs no graphic.

#include "platform/scene/Component.h"
#include "platform/ui/RaycastFilter.h"

namespace UI {

class Mask : public Scene::Component, public IRaycastFilter {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

    // Inside the rect (always true on a plain object).
    bool IsRaycastLocationValid(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const override;

    // Fields: "showMaskGraphic".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Scene::Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const override;
};

}  // namespace UI
