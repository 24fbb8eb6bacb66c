/*
 * Gives the payload writers two conversions that do not fail on odd input: a type's readable name,
 * and a float as JSON.
 */
#include "app/PayloadJson.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "app/EventLog.h"

namespace Host {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

Json PayloadJson::Float(float v) {
    // JSON has no way to write NaN or infinity, so both become null.
    if (!std::isfinite(v)) {
        return nullptr;
    }
    return EventLog::ShortFloat(v);
}

}  // namespace Host
