#pragma once
// Template: a parsed `.prefab` file, immutable and shared; Instantiate makes live objects from it.
//
// File format (JSON, UTF-8). The file is one object node:
//   {
//     "name": "Node",                      required, text
//     "active": true,                      optional, default true
//     "layer": "Default",                  optional, a LayerMask name
//     "tag": "Untagged",                   optional
//     "transform": {"position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z]},
//     "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//              "anchoredPosition": [x, y(, z)], "sizeDelta": [w, h], "rotation": [...], "scale": [...]},
//                                          at most one of "transform" / "rect" (rect: a RectTransform)
//     "components": [                      optional, in order
//       {"type": "SpriteRenderer", "enabled": true, "fields": {...}}   type: a ComponentRegistry name;
//     ],                                   fields go to the component's Deserialize
//     "variables": [                       optional: named variables, a VariableArray on this object
//       {"name": "_bkg", "path": "", "component": "SpriteRenderer"},  a component (kind Component)
//       {"name": "title", "path": "Title"},                           an object (kind SceneObject)
//       {"name": "speed", "kind": "Float", "data": "AACAPw=="}        a data kind, Base64 of its bytes
//     ],
//     "children": [ node, ... ]            optional, in sibling order
//   }
// Paths inside an instance ("path" of variables, object references in fields) are names separated by
// '/', relative to the object that carries them; "" is that object; a leading '/' starts at the instance
// root. Unknown keys are errors (they are usually typos). Component types are looked up when
// instantiating, so they may be registered after the file is parsed.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"

namespace App {
class VirtualFileSystem;
}

namespace Scene {

class GameObject;
class Transform;
class Template;

// One object of a template: its own settings, components and variables, then its children. The JSON
// values are held behind shared pointers so that this header needs only json_fwd.hpp; once parsed they
// are never null, but for variables.
struct TemplateComponentNode {
    std::string type;
    bool enabled = true;
    std::shared_ptr<const nlohmann::json> fields;  // an object (empty when none)
};
struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    bool rect = false;
    std::shared_ptr<const nlohmann::json> transform;  // "transform" or "rect" fields (empty object when none)
    std::vector<TemplateComponentNode> components;
    // The VariableArray's fields, {"variables": [...]}; null when the node has no variables.
    std::shared_ptr<const nlohmann::json> variables;
    std::vector<TemplateNode> children;
};

class Template : public std::enable_shared_from_this<Template> {
public:
    using ComponentNode = TemplateComponentNode;
    using Node = TemplateNode;

    // Parses a template. source names it in messages (usually its path). fileSystem (may be null; must
    // outlive the template) is used to load the atlases that sprite fields name.
    // A text that is not a template is InvalidArgument.
    static Core::Result<std::shared_ptr<const Template>> Parse(std::string_view jsonText, std::string source,
                                                               App::VirtualFileSystem* fileSystem = nullptr);

    const std::string& source() const { return source_; }
    const Node& root() const { return root_; }
    // Objects in the template, the root included.
    int objectCount() const { return objectCount_; }
    App::VirtualFileSystem* fileSystem() const { return fileSystem_; }

private:
    std::string source_;
    Node root_;
    int objectCount_ = 0;
    App::VirtualFileSystem* fileSystem_ = nullptr;
};

// Creates an instance under parent (nullptr: a root of the active scene) with the template's local
// placement. Order: every object and component is created, the fields of every component are
// deserialized (hierarchy order), the instance is attached, then Awake/OnEnable run in hierarchy order
// on the active objects. On a failure (unknown component type, bad fields) nothing is left in the scene,
// the error is logged with the template source, object path and component type, and nullptr returned.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
// As above; a null template is logged and gives nullptr.
GameObject* Instantiate(const std::shared_ptr<const Template>& source, Transform* parent = nullptr);
// A copy of original and its subtree as its template made them (a row template held by a screen): the
// same objects, components, fields and variables, in the same order as Instantiate. What was changed on
// the original since (texts, active flags, attached behaviours) is not copied; a leading '/' in the
// copy's paths starts at the copy. An object not made from a template held by a shared_ptr (the
// asset loader's are) is logged and gives nullptr.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace Scene
