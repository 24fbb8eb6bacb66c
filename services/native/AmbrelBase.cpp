#include "services/native/AmbrelBase.h"

#include <string>

#include "platform/core/Log.h"

namespace AmbrelNS {

void AmbrelBase::Log(std::string_view text) {
    if (!debug) {
        return;
    }
    Core::Log::Info(std::string(prefix) + std::string(text));
}

void AmbrelBase::Log(std::string_view text, const std::exception& e) {
    if (!debug) {
        return;
    }
    Core::Log::Info(std::string(prefix) + std::string(text) + " " + e.what());
}

}  // namespace AmbrelNS
