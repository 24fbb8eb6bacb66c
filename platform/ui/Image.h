#pragma once
// Image: a sprite drawn in its rect with a tint; a filled image shows only fillAmount of it.

#include <memory>

#include "platform/scene/Sprite.h"
#include "platform/ui/Graphic.h"

namespace UI {

class Image : public Graphic {
public:
    enum class Type {
        Simple,  // stretched over the rect
        Sliced,  // nine-sliced (drawn like Simple here)
        Tiled,   // tiled (drawn like Simple here)
        Filled,  // partly drawn by fillMethod and fillAmount
    };
    enum class FillMethod {
        Horizontal,  // from the left
        Vertical,    // from the bottom
        Radial90,
        Radial180,
        Radial360,
    };

    const std::shared_ptr<const Scene::Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Scene::Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }

    // Sizes the rect to the sprite's pixel size (at 100 pixels per unit; a sprite of another density is
    // scaled by 100 / pixelsPerUnit). Nothing without a sprite or a rect transform.
    void SetNativeSize();

    // Fields: "sprite" (see InstanceContext::ReadSprite), "color", "raycastTarget", "type" ("Simple",
    // "Sliced", "Tiled", "Filled"), "fillMethod" ("Horizontal", "Vertical", "Radial90", "Radial180",
    // "Radial360"), "fillAmount", "preserveAspect".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    std::shared_ptr<const Scene::Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace UI
