#pragma once
// The native classes the process can reach by their fully qualified name, as the phone's runtime finds
// a class by name. The host binds its desktop native component under the bridge's class name at start;
// tests bind a scripted one. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/native/INativeComponent.h"

namespace AmbrelNS {

class NativeClasses {
public:
    // Binds (or rebinds) className to component; a null component removes the binding.
    static void Bind(std::string className, std::shared_ptr<Native::INativeComponent> component);
    // The component bound to className, or nullptr.
    static std::shared_ptr<Native::INativeComponent> Find(std::string_view className);
};

}  // namespace AmbrelNS
