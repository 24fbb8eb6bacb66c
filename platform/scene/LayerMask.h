#pragma once
// Layer names: a process-wide table of 32 layers. Built in: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI". Templates name layers; objects store the index.

#include <string>
#include <string_view>

namespace Scene {

class LayerMask {
public:
    // Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of the layer, or "" when the index is unnamed or out of range.
    static std::string LayerToName(int layer);
    // Names layer index (0..31); false (logged) when out of range or the name is taken by another index.
    static bool Define(int layer, std::string name);
};

}  // namespace Scene
