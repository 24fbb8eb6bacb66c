#pragma once
// The named variables of templates, as behaviours read them. The variables themselves are the scene's
// (Scene::VariableArray on the object that declared them); this adds the read-back by kind.
#include <any>
#include <string_view>

#include "platform/scene/VariableArray.h"

namespace Casual {

using VariableType = Scene::VariableType;
using Variable = Scene::Variable;
using VariableArray = Scene::VariableArray;

class Variables {
public:
    // The value of a variable by its kind: Scene::Object* for kinds 0..2 (empty when none is held),
    // bool, int32_t, float, std::string, Core::Color, Core::Vector2, Core::Vector3, Casual::Vector4 for
    // the data kinds. A kind outside 0..10 throws std::domain_error (not supported).
    static std::any GetValue(const Variable& variable);
    // The value of the first variable of that name; empty for a null array, no match or nothing held.
    static std::any Get(const VariableArray* array, std::string_view name);
};

}  // namespace Casual
