#pragma once
// SpriteRenderer: draws a sprite (for a renderer that reads the scene) with a tint, a drawn size in
// world units and a sorting order. Nothing is drawn here; the scene dump shows it.

#include <memory>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"

namespace Scene {

class SpriteRenderer : public Component {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // Setting a sprite while no size was set makes the size the sprite's world size.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    const Core::Color& color() const { return color_; }
    void SetColor(const Core::Color& color) { color_ = color; }
    // Drawn size in world units (tiled/sliced drawing); the sprite's world size until set.
    Core::Vector2 size() const;
    void SetSize(const Core::Vector2& size) {
        size_ = size;
        sizeSet_ = true;
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }

    // Fields: "sprite" (see InstanceContext::ReadSprite), "color", "size" [w, h], "sortingOrder", "flipX".
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    Core::Color color_{1, 1, 1, 1};
    Core::Vector2 size_{0, 0};
    bool sizeSet_ = false;
    int sortingOrder_ = 0;
    bool flipX_ = false;
};

}  // namespace Scene
