#pragma once

namespace Norvik::SDK::AD {

// Asks the overlay to show or hide its ad-loading cover; raised under "FXADLoading", group "default".
struct FXADLoading {
    static constexpr const char* EventName = "FXADLoading";
    bool Show = false;  // true: show the cover; false: hide it
};

}  // namespace Norvik::SDK::AD
