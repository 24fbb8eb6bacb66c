/*
 * Maps layer names to indices and back through one table of 32 strings shared by the process. An
 * empty string marks an unnamed slot, and Define keeps every other name unique.
 */
#include "platform/scene/LayerMask.h"

#include <array>

#include "platform/core/Log.h"

namespace Scene {

namespace {
// Built on first use, so it is ready even for callers that run during static initialization.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, such as 3.
    if (name.empty()) {
        return -1;
    }
    auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) {
        return {};
    }
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::Define(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Core::Log::Error("LayerMask: layer " + std::to_string(layer) + " out of range 0..31");
        return false;
    }
    // Naming layer 8 "UI" fails while 5 holds it; naming 5 "UI" again succeeds.
    int taken = NameToLayer(name);
    if (taken >= 0 && taken != layer) {
        Core::Log::Error("LayerMask: name '" + name + "' already names layer " + std::to_string(taken));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace Scene
