/*
 * Limits pointer hits to the rect of the object that carries the mask. Mask and RectMask2D share
 * one test; Mask also reads and dumps its one setting.
 */
#include "platform/ui/Mask.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/scene/SceneDump.h"

namespace UI {

namespace {
bool InsideOwnRect(const Scene::Component& c, Core::Vector2 screenPoint, const Scene::Camera* eventCamera) {
    const Scene::RectTransform* rt = c.gameObject().rectTransform();
    // The null test comes first, so the rect is dereferenced only when the object has one.
    return rt == nullptr ||
           Scene::RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}
}  // namespace

bool Mask::IsRaycastLocationValid(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

void Mask::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(fields, {"showMaskGraphic"}, "Mask");
    showMaskGraphic_ = Scene::Fields::ReadBool(fields, "showMaskGraphic", showMaskGraphic_);
}

void Mask::DumpFields(std::string& out) const {
    // Only the non-default value is written, so a changed default in the header has to be matched
    // here.
    if (!showMaskGraphic_) {
        Scene::SceneDump::Field(out, "showMaskGraphic", "false");
    }
}

bool RectMask2D::IsRaycastLocationValid(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

}  // namespace UI
