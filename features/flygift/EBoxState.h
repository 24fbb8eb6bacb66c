#pragma once

#include <cstdint>

namespace Game {

// A fly-gift box's face.
enum class EBoxState : int32_t {
    EResetToInit = 0,  // closed face, box shown
    EPreview = 1,      // amount face
    EToDefault = 2,    // flipped closed
    EHasClick = 3,     // opened by its ad
};

}  // namespace Game
