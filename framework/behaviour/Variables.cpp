/*
 * Picks the reader that fits a variable's kind and wraps the result in std::any. Object kinds read
 * the held reference, data kinds decode the text in dataValue. An empty result means no variable
 * or no object, whereas a data variable with empty text still yields its kind's default.
 */
#include "framework/behaviour/Variables.h"

#include <stdexcept>
#include <string>

#include "framework/behaviour/DataConverter.h"

namespace Casual {

std::any Variables::GetValue(const Variable& v) {
    const std::string& d = v.dataValue;
    switch (v.variableType) {
        case VariableType::Object:
        case VariableType::SceneObject:
        case VariableType::Component: {
            Scene::Object* o = v.objectValue.Get();
            // A missing object gives an empty any, not one holding a null pointer, so has_value()
            // is enough to test for it. The stored type is exactly Scene::Object*; an any_cast to
            // a derived pointer type fails.
            return o == nullptr ? std::any() : std::any(o);
        }
        case VariableType::Boolean:
            return DataConverter::ToBoolean(d);
        case VariableType::Integer:
            return DataConverter::ToInt32(d);
        case VariableType::Float:
            return DataConverter::ToSingle(d);
        case VariableType::String:
            return DataConverter::ToString(d);
        case VariableType::Color:
            return DataConverter::ToColor(d);
        case VariableType::Vector2:
            return DataConverter::ToVector2(d);
        case VariableType::Vector3:
            return DataConverter::ToVector3(d);
        case VariableType::Vector4:
            return DataConverter::ToVector4(d);
    }
    // Reached only by a number that matches no case above, since each case returns.
    throw std::domain_error("variable '" + v.name + "': kind " +
                            std::to_string(static_cast<int>(v.variableType)) + " is not supported");
}

std::any Variables::Get(const VariableArray* array, std::string_view name) {
    if (array == nullptr) {
        return {};
    }
    const Variable* v = array->Find(name);
    // Find's null is handled here, but an unsupported kind still throws through this call.
    return v == nullptr ? std::any() : GetValue(*v);
}

}  // namespace Casual
