#pragma once
// The simple class name of a type (no namespace), as the screens and events are named by.
#include <string>
#include <typeinfo>

namespace Norvik::Extra::UI {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace Norvik::Extra::UI
