#pragma once
// InstanceContext: what a component's Deserialize may reach while its template instance is built:
// the other objects of the instance (all exist already) and the assets the fields name.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/TemplateError.h"

namespace App {
class VirtualFileSystem;
}

namespace Scene {

class Template;
class Sprite;

class InstanceContext {
public:
    InstanceContext(GameObject& root, GameObject& self, const Template* source)
        : root_(root), self_(self), source_(source) {}

    GameObject& root() const { return root_; }
    // The object whose component is being deserialized.
    GameObject& self() const { return self_; }
    // The template (nullptr when fields are applied outside a template).
    const Template* source() const { return source_; }

    // Object by path relative to self ("" = self, "A/B" = descendants); a leading '/' starts at the
    // instance root ("/" = the root). nullptr when none.
    GameObject* FindObject(std::string_view path) const;
    // As FindObject, but throws TemplateError when there is no such object.
    GameObject& RequireObject(std::string_view path) const;
    // Component of type T on the object at path; throws TemplateError when the object or the component
    // is missing.
    template <class T>
    T& RequireComponent(std::string_view path) const {
        GameObject& o = RequireObject(path);
        T* c = o.GetComponent<T>();
        if (c == nullptr) {
            throw TemplateError("object '" + std::string(path) + "' has no " +
                                ComponentNameForError(typeid(T)));
        }
        return *c;
    }
    // Reads the object reference of a field: {"key": "path"}; absent or null gives nullptr, a path with
    // no object throws.
    GameObject* ReadObject(const nlohmann::json& fields, std::string_view key) const;
    template <class T>
    T* ReadComponent(const nlohmann::json& fields, std::string_view key) const {
        const std::string* path = ObjectPathField(fields, key);
        return path != nullptr ? &RequireComponent<T>(*path) : nullptr;
    }

    // A sprite from a field value: {"atlas": "<file system path>", "name": "1"} (the atlas is loaded
    // through the template's file system and cached), or {"name": "bkg", "width": 1080, "height": 1920,
    // "pixelsPerUnit": 100, "color": "#rrggbb"} for a stand-alone sprite. Null gives nullptr; anything
    // else, a missing atlas or a missing sprite throws TemplateError.
    std::shared_ptr<const Sprite> ReadSprite(const nlohmann::json& value) const;

private:
    // The path text of an object reference field (owned by fields); nullptr when absent or null, throws
    // when it is no text. Out of line, so that widgets' headers need only json_fwd.hpp.
    static const std::string* ObjectPathField(const nlohmann::json& fields, std::string_view key);
    static std::string ComponentNameForError(const std::type_info& type);
    GameObject& root_;
    GameObject& self_;
    const Template* source_;
};

}  // namespace Scene
