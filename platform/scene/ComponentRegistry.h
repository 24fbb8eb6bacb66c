#pragma once
// ComponentRegistry: creates components by type name, for templates and for the page kit.
// Game code registers its components and screens at start-up: ComponentRegistry::Register<Node>("Node").
// Built-in types (Transform, RectTransform, VariableArray, Camera, SpriteRenderer, SortingGroup,
// CanvasGroup) are registered on first use of the registry. Main thread only; process-wide.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/scene/Component.h"

namespace Scene {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Registers T under typeName. Registering the same name again replaces it (logged as a warning when
    // the type differs).
    template <class T>
    static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>);
        RegisterFactory(std::move(typeName), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void RegisterFactory(std::string typeName, const std::type_info& type, Factory factory);

    // A new component of that type, or nullptr when the name is not registered. Its TypeName() is set.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName);

    // The registered name of a C++ type; the demangled C++ name when it is not registered. The returned
    // reference stays valid for the life of the process.
    static const std::string& NameOf(const std::type_info& type);
    template <class T>
    static const std::string& NameOf() {
        return NameOf(typeid(T));
    }
};

}  // namespace Scene
