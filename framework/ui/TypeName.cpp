/*
 * Demangles a type's name and keeps what follows the last "::", so Game::Shop gives "Shop"; if
 * demangling fails, the raw name is used.
 */
#include "framework/ui/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>

namespace Norvik::Extra::UI {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled buffer is malloc-allocated and already copied into name.
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Norvik::Extra::UI
