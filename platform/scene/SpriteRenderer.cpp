/*
 * Holds what a renderer needs to draw a sprite, fills it from template fields and writes it to the
 * scene dump, with the drawn size falling back to the sprite's own.
 */
#include "platform/scene/SpriteRenderer.h"

#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/SceneDump.h"

#include <nlohmann/json.hpp>

namespace Scene {

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
}

// Worked out at each call, so until a size is set it follows a change of sprite. With neither size
// nor sprite it is the initial 0, 0.
Core::Vector2 SpriteRenderer::size() const {
    if (sizeSet_ || sprite_ == nullptr) {
        return size_;
    }
    return sprite_->worldSize();
}

void SpriteRenderer::Deserialize(const nlohmann::json& fields, const InstanceContext& context) {
    Fields::RequireOnly(fields, {"sprite", "color", "size", "sortingOrder", "flipX"}, "SpriteRenderer");
    if (auto it = fields.find("sprite"); it != fields.end()) {
        sprite_ = context.ReadSprite(*it);
    }
    color_ = Fields::ReadColor(fields, "color", color_);
    // SetSize also marks the size as set, so it is called only when the key is present.
    if (fields.contains("size")) {
        SetSize(Fields::ReadVector2(fields, "size", {0, 0}));
    }
    sortingOrder_ = Fields::ReadInt(fields, "sortingOrder", sortingOrder_);
    flipX_ = Fields::ReadBool(fields, "flipX", flipX_);
}

void SpriteRenderer::DumpFields(std::string& out) const {
    SceneDump::Field(out, "sprite", sprite_ != nullptr ? sprite_->fullName() : "none");
    SceneDump::Field(out, "color", SceneDump::Colour(color_));
    SceneDump::Field(out, "size", SceneDump::Vector(size()));
    SceneDump::Field(out, "order", std::to_string(sortingOrder_));
    if (flipX_) {
        SceneDump::Field(out, "flipX", "true");
    }
}

}  // namespace Scene
