/*
 * Loads the named variables of a template into an ordered list and answers lookups by name.
 * Deserialize turns each JSON entry into one appended variable, through Set for kinds 0..2 and
 * SetData for kinds 3..10, and throws TemplateError when an entry does not fit its kind. Get and
 * the header's Bind both search through Find, and Bind reports a wrong type with the text
 * MismatchError builds. Kind numbers double as indexes into one name table, so the enum, the table
 * and the range checks must change together.
 */
#include "platform/scene/VariableArray.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/SceneDump.h"

namespace Scene {

namespace {
// The position of a name is its VariableType value, used in both directions below, so a reordered
// entry would silently rename kinds.
constexpr std::array<std::string_view, 11> kTypeNames = {"Object",  "SceneObject", "Component", "Boolean",
                                                         "Integer", "Float",       "String",    "Color",
                                                         "Vector2", "Vector3",     "Vector4"};

// Wording for error messages. A component is described with its owner's name as well, because the
// type alone would not tell which object is meant.
std::string Describe(const Scene::Object& o) {
    if (const auto* go = dynamic_cast<const GameObject*>(&o)) {
        return "the object '" + go->name() + "'";
    }
    if (const auto* c = dynamic_cast<const Component*>(&o)) {
        return "a " + c->TypeName() + " on '" + c->gameObject().name() + "'";
    }
    return "an object";
}
}  // namespace

std::string_view VariableTypeName(VariableType type) {
    // An enum variable can carry a number outside the table, so the index is checked first: 10
    // gives "Vector4", 11 or -1 an empty view.
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < 11 ? kTypeNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<VariableType> ParseVariableType(std::string_view name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i) {
        // The match is exact, so "boolean" is not found while "Boolean" gives index 3, the kind
        // Boolean.
        if (kTypeNames[i] == name) {
            return static_cast<VariableType>(i);
        }
    }
    return std::nullopt;
}

void VariableArray::Set(std::string name, Scene::Object* value, VariableType type) {
    Variable v;
    v.name = std::move(name);
    v.objectValue = value;
    v.variableType = type;
    variables_.push_back(std::move(v));
}

void VariableArray::SetData(std::string name, VariableType type, std::string dataValue) {
    Variable v;
    v.name = std::move(name);
    v.dataValue = std::move(dataValue);
    v.variableType = type;
    variables_.push_back(std::move(v));
}

const Variable* VariableArray::Find(std::string_view name) const {
    // Scans from the front because Set may have appended the same name twice and the earlier one
    // must win. The returned pointer points into variables_, so it must not be kept across a later
    // Set, SetData or Clear.
    for (const Variable& v : variables_) {
        if (v.name == name) {
            return &v;
        }
    }
    return nullptr;
}

Scene::Object* VariableArray::Get(std::string_view name) const {
    const Variable* v = Find(name);
    return v != nullptr && v->HoldsObject() ? v->objectValue.Get() : nullptr;
}

BindError VariableArray::MismatchError(const Variable& variable, const std::string& wanted) {
    std::string holds;
    // For a Float variable 'speed' bound to a GameObject field this yields "variable 'speed' holds
    // data of kind Float, but the field needs a ...", ending in the wanted type's name.
    if (!variable.HoldsObject()) {
        holds = "data of kind " + std::string(VariableTypeName(variable.variableType));
    } else if (const Scene::Object* o = variable.objectValue.Get()) {
        holds = Describe(*o);
    } else {
        holds = "nothing";
    }
    return {"variable '" + variable.name + "' holds " + holds + ", but the field needs a " + wanted};
}

void VariableArray::Deserialize(const nlohmann::json& fields, const InstanceContext& context) {
    Fields::RequireOnly(fields, {"variables"}, "VariableArray");
    if (!fields.is_object() || !fields.contains("variables")) {
        return;
    }
    const nlohmann::json& list = fields["variables"];
    if (!list.is_array()) {
        throw TemplateError("variables: expected an array");
    }
    // Entries are appended as they are read, so a throw part way leaves the earlier ones in the
    // list.
    for (const nlohmann::json& entry : list) {
        Fields::RequireOnly(entry, {"name", "path", "component", "kind", "data"}, "variable");
        const std::string name = Fields::ReadString(entry, "name", "");
        if (name.empty()) {
            throw TemplateError("variable without a name");
        }
        std::optional<VariableType> kind;
        if (auto it = entry.find("kind"); it != entry.end()) {
            if (it->is_number_integer()) {
                // A number and a name lead to the same kind: 4 and "Integer" both give
                // VariableType::Integer.
                const int k = it->get<int>();
                if (k < 0 || k > 10) {
                    throw TemplateError("variable '" + name + "': kind " + std::to_string(k) +
                                        " is not supported");
                }
                kind = static_cast<VariableType>(k);
            } else if (it->is_string()) {
                kind = ParseVariableType(it->get<std::string>());
                if (!kind) {
                    throw TemplateError("variable '" + name + "': unknown kind '" + it->get<std::string>() +
                                        "'");
                }
            } else {
                throw TemplateError("variable '" + name + "': kind must be a name or a number");
            }
        }
        const bool hasPath = entry.contains("path");
        const std::string component = Fields::ReadString(entry, "component", "");
        if (!kind) {
            // Without "kind" the other keys decide. A "component" wins over a bare "path", so
            // {name, path, component} is a Component and {name, path} a SceneObject; with neither
            // it is an Object that holds nothing.
            kind = !component.empty() ? VariableType::Component
                   : hasPath          ? VariableType::SceneObject
                                      : VariableType::Object;
        }
        const int k = static_cast<int>(*kind);
        // The same boundary as Variable::HoldsObject: kinds 0..2 use objectValue, 3 and up use
        // dataValue. The text is stored still encoded.
        if (k >= 3) {
            if (hasPath || !component.empty()) {
                throw TemplateError("variable '" + name + "': a data kind takes \"data\", not a path");
            }
            SetData(name, *kind, Fields::ReadString(entry, "data", ""));
            continue;
        }
        if (!hasPath) {
            Set(name, nullptr, *kind);  // declared, holds nothing
            continue;
        }
        const std::string path = Fields::ReadString(entry, "path", "");
        GameObject& target = context.RequireObject(path);
        // Kind Object accepts both forms: without "component" it holds the GameObject itself, with
        // one it falls through to the component lookup and keeps kind Object.
        if (*kind == VariableType::SceneObject || (component.empty() && *kind == VariableType::Object)) {
            Set(name, &target, *kind);
            continue;
        }
        // Only kind Component can get here without a component name, since the branch above took
        // the other two.
        if (component.empty()) {
            throw TemplateError("variable '" + name + "': kind Component needs \"component\"");
        }
        Component* c = target.GetComponent(component);
        if (c == nullptr) {
            throw TemplateError("variable '" + name + "': object '" + path + "' has no " + component);
        }
        Set(name, c, *kind);
    }
}

void VariableArray::DumpFields(std::string& out) const {
    std::string names;
    for (const Variable& v : variables_) {
        names += names.empty() ? v.name : "," + v.name;
    }
    SceneDump::Field(out, "variables", names);
}

}  // namespace Scene
