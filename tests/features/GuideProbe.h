#pragma once
// Reads the HUD's tutorial spotlight from code that must not see the UI toolkit's names (the in-process
// server's crypto headers declare a global `UI` of their own).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace GuideTest {

struct GuideMesh {
    std::vector<Core::Vector2> vertices;
    std::vector<int32_t> indices;
    int64_t builds = 0;  // times the mesh was built so far
};

// The HUD spotlight's mesh, rebuilt first when dirty; empty without the mask.
GuideMesh HudGuideMesh();

}  // namespace GuideTest
