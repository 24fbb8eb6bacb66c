#pragma once
// LayoutPaths: the template path constant (LayoutPath) of each screen class, looked up by the
// behaviour's class. The T forms of IUI record T's constant themselves; a class opened only through
// the behaviour forms is recorded with Register<T>() at start-up.
#include <string>
#include <type_traits>
#include <typeindex>

namespace Norvik::Extra::UI {

class LayoutPaths {
public:
    template <class T>
    static void Register() {
        if constexpr (requires { T::LayoutPath; }) {
            Set(typeid(T), std::string(T::LayoutPath));
        } else {
            Set(typeid(T), std::string());
        }
    }
    // The class's constant; empty when it has none (or none was recorded).
    static std::string Get(const std::type_info& type);

private:
    static void Set(const std::type_info& type, std::string path);
};

}  // namespace Norvik::Extra::UI
