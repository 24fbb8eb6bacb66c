/*
 * Turns an atlas description in JSON into an immutable set of shared sprites, and finds them by
 * name. Parse checks while it builds and stops at the first problem, so a caller gets either a
 * complete atlas or an error that begins with the source.
 */
#include "platform/scene/SpriteAtlas.h"

#include <unordered_set>

#include "platform/io/Json.h"
#include "platform/scene/Fields.h"

namespace Scene {

Core::Result<std::shared_ptr<const SpriteAtlas>> SpriteAtlas::Parse(std::string_view jsonText,
                                                                    std::string source) {
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(jsonText);
    if (!parsed.ok()) {
        return Core::InvalidArgumentError(source + ": not valid JSON: " + parsed.status().message());
    }
    const nlohmann::json& j = *parsed;
    auto atlas = std::make_shared<SpriteAtlas>();
    // Field checks report by throwing; the catch below turns that into an error status, and the
    // half-built atlas is dropped.
    try {
        Fields::RequireOnly(j, {"name", "pixelsPerUnit", "sprites"}, "atlas");
        atlas->name_ = Fields::ReadString(j, "name", "");
        if (atlas->name_.empty()) {
            throw TemplateError("\"name\" is required");
        }
        const float ppu = Fields::ReadFloat(j, "pixelsPerUnit", 100);
        if (ppu <= 0) {
            throw TemplateError("pixelsPerUnit must be positive");
        }
        auto it = j.find("sprites");
        if (it == j.end() || !it->is_array()) {
            throw TemplateError("\"sprites\" must be an array");
        }
        std::unordered_set<std::string> seen;
        for (const nlohmann::json& s : *it) {
            Fields::RequireOnly(s, {"name", "width", "height", "color"}, "sprite");
            std::string name = Fields::ReadString(s, "name", "");
            if (name.empty()) {
                throw TemplateError("a sprite needs a \"name\"");
            }
            if (!seen.insert(name).second) {
                throw TemplateError("sprite '" + name + "' listed twice");
            }
            // The default of -1 makes a missing size fail the same check as a negative one, while
            // 0 passes.
            const float w = Fields::ReadFloat(s, "width", -1);
            const float h = Fields::ReadFloat(s, "height", -1);
            if (w < 0 || h < 0) {
                throw TemplateError("sprite '" + name + "' needs a width and a height of 0 or more");
            }
            // Stays empty when the key is absent, so "no colour" remains distinct from white.
            std::optional<Core::Color> color;
            if (s.contains("color")) {
                color = Fields::ReadColor(s, "color", Core::Color::white());
            }
            auto sprite = std::make_shared<Sprite>(name, w, h, ppu, color);
            // Set before the sprite is shared as const: atlas "GameNode" and sprite "1" give
            // "GameNode/1".
            sprite->fullName_ = atlas->name_ + "/" + name;
            atlas->sprites_.push_back(std::move(sprite));
        }
    } catch (const std::exception& e) {
        return Core::InvalidArgumentError(source + ": " + e.what());
    }
    return std::shared_ptr<const SpriteAtlas>(std::move(atlas));
}

// Compares plain names in file order, not full names. The result shares ownership, so a sprite may
// outlive its atlas; an unknown name gives null.
std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& s : sprites_) {
        if (s->name() == name) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace Scene
