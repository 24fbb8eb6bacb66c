#pragma once
// SpriteAtlas: a named list of sprites, parsed from a `.spriteatlas` file:
//   {"name": "GameNode", "pixelsPerUnit": 100,            pixelsPerUnit optional, default 100
//    "sprites": [{"name": "1", "width": 180, "height": 180, "color": "#F4C542"}, ...]}
// Sprite names are unique within an atlas; "color" is optional ("#rrggbb", "#rrggbbaa" or an array).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"
#include "platform/scene/Sprite.h"

namespace Scene {

class SpriteAtlas;

class SpriteAtlas {
public:
    // source names the file in messages. A text that is not an atlas is InvalidArgument.
    static Core::Result<std::shared_ptr<const SpriteAtlas>> Parse(std::string_view jsonText,
                                                                  std::string source);

    const std::string& name() const { return name_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // The sprite of that name, or nullptr.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }

private:
    std::string name_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace Scene
