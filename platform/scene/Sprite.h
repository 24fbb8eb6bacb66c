#pragma once
// Sprite: an immutable image reference: a name, a size in pixels, pixels per world unit and an optional
// colour (what a renderer would draw when it has no texture). Shared by atlases and renderers.

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace Scene {

class Sprite {
public:
    Sprite(std::string name, float width, float height, float pixelsPerUnit = 100,
           std::optional<Core::Color> color = std::nullopt);

    const std::string& name() const { return name_; }
    // Size in pixels; the texture is the sprite's own size (no packing).
    float width() const { return width_; }
    float height() const { return height_; }
    Core::Rect rect() const { return {0, 0, width_, height_}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units (pixels / pixelsPerUnit).
    Core::Vector2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    const std::optional<Core::Color>& color() const { return color_; }
    // Atlas name + "/" + sprite name ("GameNode/1"), or the name for a stand-alone sprite.
    const std::string& fullName() const { return fullName_; }

private:
    friend class SpriteAtlas;
    std::string name_;
    std::string fullName_;
    float width_;
    float height_;
    float pixelsPerUnit_;
    std::optional<Core::Color> color_;
};

}  // namespace Scene
