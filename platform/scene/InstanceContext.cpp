/*
 * Turns the paths and sprite descriptions in a component's JSON fields into live objects and
 * shared sprites. Object references pass through ObjectPathField, which separates "not given" from
 * "malformed", and then RequireObject, which turns a failed FindObject into an error. ReadSprite
 * either takes a sprite from an atlas or builds one from the value itself. Bad input is reported
 * by throwing TemplateError, so a null result from the Read methods means that the field was
 * absent or null.
 */
#include "platform/scene/InstanceContext.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Assets.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Scene {

// Picks the starting object, then leaves the walk to Transform::Find. For "/A/B" it starts at the
// root and looks up "A/B"; for "A/B" it starts at self. Only one leading slash is removed.
GameObject* InstanceContext::FindObject(std::string_view path) const {
    const GameObject* from = &self_;
    if (!path.empty() && path.front() == '/') {
        from = &root_;
        path.remove_prefix(1);
    }
    Transform* t = from->transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

GameObject& InstanceContext::RequireObject(std::string_view path) const {
    GameObject* o = FindObject(path);
    if (o == nullptr) {
        throw TemplateError("no object at path '" + std::string(path) + "'");
    }
    return *o;
}

// The result points into the JSON value, so it holds only while fields is alive and that entry is
// unchanged.
const std::string* InstanceContext::ObjectPathField(const nlohmann::json& fields, std::string_view key) {
    auto it = fields.find(std::string(key));
    if (it == fields.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_string()) {
        throw TemplateError("field '" + std::string(key) + "': expected an object path");
    }
    return &it->get_ref<const std::string&>();
}

GameObject* InstanceContext::ReadObject(const nlohmann::json& fields, std::string_view key) const {
    const std::string* path = ObjectPathField(fields, key);
    return path != nullptr ? &RequireObject(*path) : nullptr;
}

std::string InstanceContext::ComponentNameForError(const std::type_info& type) {
    return ComponentRegistry::NameOf(type);
}

std::shared_ptr<const Sprite> InstanceContext::ReadSprite(const nlohmann::json& value) const {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object()) {
        throw TemplateError("sprite: expected {\"atlas\": path, \"name\": name} or a sprite object");
    }
    // The presence of "atlas" alone selects the atlas form; without it the value must describe a
    // complete sprite.
    if (value.contains("atlas")) {
        Fields::RequireOnly(value, {"atlas", "name"}, "sprite");
        const std::string atlasPath = Fields::ReadString(value, "atlas", "");
        const std::string name = Fields::ReadString(value, "name", "");
        // Fields applied outside a template have no source and therefore no file system, so they
        // can use only the stand-alone form.
        App::VirtualFileSystem* fs = source_ != nullptr ? source_->fileSystem() : nullptr;
        if (fs == nullptr) {
            throw TemplateError("sprite '" + name + "': no file system to load the atlas '" + atlasPath +
                                "' from");
        }
        Core::Result<std::shared_ptr<const SpriteAtlas>> atlas = Assets::LoadAtlas(*fs, atlasPath);
        if (!atlas.ok()) {
            throw TemplateError("sprite '" + name + "': " + atlas.status().message());
        }
        std::shared_ptr<const Sprite> sprite = (*atlas)->GetSprite(name);
        if (sprite == nullptr) {
            throw TemplateError("sprite '" + name + "' is not in the atlas '" + atlasPath + "'");
        }
        return sprite;
    }
    Fields::RequireOnly(value, {"name", "width", "height", "pixelsPerUnit", "color"}, "sprite");
    const std::string name = Fields::ReadString(value, "name", "");
    if (name.empty()) {
        throw TemplateError("sprite: \"name\" is required");
    }
    const float w = Fields::ReadFloat(value, "width", 0);
    const float h = Fields::ReadFloat(value, "height", 0);
    const float ppu = Fields::ReadFloat(value, "pixelsPerUnit", 100);
    // Zero sizes pass, since 0 is the default for a missing width or height: {"name": "bkg"} gives
    // a 0 by 0 sprite at 100 pixels per unit. A pixelsPerUnit of 0 is refused.
    if (w < 0 || h < 0 || ppu <= 0) {
        throw TemplateError("sprite '" + name +
                            "': sizes must not be negative and pixelsPerUnit must be positive");
    }
    // Stays empty when no color is given, which keeps "no color" distinct from an explicit white.
    std::optional<Core::Color> color;
    if (value.contains("color")) {
        color = Fields::ReadColor(value, "color", Core::Color::white());
    }
    return std::make_shared<const Sprite>(name, w, h, ppu, color);
}

}  // namespace Scene
