/*
 * Holds what an image shows (sprite, type, fill and aspect) and marks the graphic dirty when the
 * sprite, fill amount or native size is set, leaving the rebuild to the Graphic base. Loading
 * reads the base fields first, then its own, and sends the fill amount through its setter. The
 * dump writes type and fill details only where they differ from a simple image.
 */
#include "platform/ui/Image.h"

#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {
const detail::EnumNames<Image::Type> kTypes = {{"Simple", Image::Type::Simple},
                                               {"Sliced", Image::Type::Sliced},
                                               {"Tiled", Image::Type::Tiled},
                                               {"Filled", Image::Type::Filled}};
const detail::EnumNames<Image::FillMethod> kMethods = {{"Horizontal", Image::FillMethod::Horizontal},
                                                       {"Vertical", Image::FillMethod::Vertical},
                                                       {"Radial90", Image::FillMethod::Radial90},
                                                       {"Radial180", Image::FillMethod::Radial180},
                                                       {"Radial360", Image::FillMethod::Radial360}};
}  // namespace

void Image::SetSprite(std::shared_ptr<const Scene::Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

// Out-of-range amounts are clamped, so 1.3 is stored as 1 and -0.2 as 0. The self-comparison is
// false only for NaN.
void Image::SetFillAmount(float amount) {
    // NaN (a 0/0 progress) reads as empty rather than poisoning the renderer.
    fillAmount_ = amount == amount ? Core::Mathf::Clamp01(amount) : 0.f;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    Scene::RectTransform* rt = rectTransform();
    if (sprite_ == nullptr || rt == nullptr) {
        return;
    }
    // Scales the sprite to 100 canvas units per sprite unit: a width of 64 at 50 pixels per unit
    // gives k = 2 and a rect 128 wide.
    const float k = 100.f / sprite_->pixelsPerUnit();
    // Bringing the anchors together makes the size delta the rect's actual size; with stretched
    // anchors it would be added to the anchored span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite_->width() * k, sprite_->height() * k});
    SetVerticesDirty();
}

void Image::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(
        fields, {"sprite", "color", "raycastTarget", "type", "fillMethod", "fillAmount", "preserveAspect"},
        "Image");
    ReadGraphicFields(fields);
    // A missing key keeps the current sprite; a key that is present is handed to the context
    // whatever its value.
    if (auto it = fields.find("sprite"); it != fields.end()) {
        sprite_ = context.ReadSprite(*it);
    }
    type_ = detail::ReadEnum(fields, "type", type_, kTypes);
    fillMethod_ = detail::ReadEnum(fields, "fillMethod", fillMethod_, kMethods);
    // The setter clamps the loaded value and marks the image dirty, which also covers the colour,
    // sprite and type that were assigned directly above.
    SetFillAmount(Scene::Fields::ReadFloat(fields, "fillAmount", fillAmount_));
    preserveAspect_ = Scene::Fields::ReadBool(fields, "preserveAspect", preserveAspect_);
}

void Image::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "sprite", sprite_ != nullptr ? sprite_->fullName() : "none");
    Graphic::DumpFields(out);
    if (type_ != Type::Simple) {
        Scene::SceneDump::Field(out, "type", detail::EnumName(type_, kTypes));
    }
    // Fill values are dumped only for Filled, so an amount set on another type does not show up.
    if (type_ == Type::Filled) {
        Scene::SceneDump::Field(out, "fillMethod", detail::EnumName(fillMethod_, kMethods));
        Scene::SceneDump::Field(out, "fill", Scene::SceneDump::Number(fillAmount_));
    }
}

}  // namespace UI
