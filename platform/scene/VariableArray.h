#pragma once
// Named variables of a template: an ordered list of (name, kind, object or data text) carried by a
// VariableArray component on the object that declared them. Behaviour bases bind their fields from it
// by exact name (ordinal, case-sensitive; the first variable of a name wins) with a type check.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Object.h"

namespace Scene {

enum class VariableType : int32_t {
    Object = 0,       // any scene object or component, in objectValue
    SceneObject = 1,  // a GameObject, in objectValue
    Component = 2,    // a component, in objectValue
    Boolean = 3,      // the kinds from here on hold the Base64 text of the value's bytes in dataValue
    Integer = 4,
    Float = 5,
    String = 6,
    Color = 7,
    Vector2 = 8,
    Vector3 = 9,
    Vector4 = 10,
};

// "Object", "SceneObject", ... for a kind; "" outside 0..10.
std::string_view VariableTypeName(VariableType type);
// Kind by name or nullopt.
std::optional<VariableType> ParseVariableType(std::string_view name);

struct Variable {
    std::string name;
    Ref<Scene::Object> objectValue;  // kinds 0..2; empty when nothing is held (or it was destroyed)
    std::string dataValue;           // kinds 3..10
    VariableType variableType = VariableType::Object;

    bool HoldsObject() const { return static_cast<int32_t>(variableType) <= 2; }
};

struct BindError {
    std::string message;
};

class VariableArray : public Component {
public:
    const std::vector<Variable>& variables() const { return variables_; }
    const Variable& operator[](size_t index) const { return variables_.at(index); }

    // Appends without looking for an existing variable of that name.
    void Set(std::string name, Scene::Object* value, VariableType type);
    void SetData(std::string name, VariableType type, std::string dataValue);
    void Clear() { variables_.clear(); }

    // The first variable named exactly so, or nullptr.
    const Variable* Find(std::string_view name) const;
    // The object held by the first variable of that name; nullptr when absent, empty or a data kind.
    Scene::Object* Get(std::string_view name) const;

    // Binds a field of type T* (a GameObject or a component class) from the variable of the same name:
    //  - no such variable, or one of kinds 0..2 that holds nothing: the field is left as it was;
    //  - an object of type T (or derived): assigned;
    //  - a data kind, or an object of another type: a BindError naming the variable, what it holds and
    //    the type the field needs; the field is left as it was.
    template <class T>
    [[nodiscard]] std::optional<BindError> Bind(std::string_view name, T*& field) const {
        const Variable* v = Find(name);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->HoldsObject()) {
            return MismatchError(*v, ComponentRegistry::NameOf<T>());
        }
        Scene::Object* o = v->objectValue.Get();
        if (o == nullptr) {
            return std::nullopt;
        }
        if (T* typed = dynamic_cast<T*>(o)) {
            field = typed;
            return std::nullopt;
        }
        return MismatchError(*v, ComponentRegistry::NameOf<T>());
    }
    template <class T>
    [[nodiscard]] std::optional<BindError> Bind(std::string_view name, Ref<T>& field) const {
        T* raw = field.Get();
        auto error = Bind(name, raw);
        if (!error) {
            field = raw;
        }
        return error;
    }

    // Template fields: {"variables": [entry...]}, entry = {"name": n, "path": p, "component": TypeName}
    // (kind Component), {"name": n, "path": p} (kind SceneObject), or {"name": n, "kind": KindName or
    // number, "data": Base64 text} for kinds 3..10. Paths follow InstanceContext::FindObject.
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    static BindError MismatchError(const Variable& variable, const std::string& wanted);
    std::vector<Variable> variables_;
};

}  // namespace Scene
