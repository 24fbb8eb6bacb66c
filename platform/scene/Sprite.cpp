/*
 * Builds a sprite whose full name starts as its plain name; a pixelsPerUnit not above zero becomes
 * 100, so worldSize can divide by it.
 */
#include "platform/scene/Sprite.h"

namespace Scene {

Sprite::Sprite(std::string name, float width, float height, float pixelsPerUnit,
               std::optional<Core::Color> color)
    : name_(std::move(name)),
      fullName_(name_),
      width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      color_(color) {}

}  // namespace Scene
