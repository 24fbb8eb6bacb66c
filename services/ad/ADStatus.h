#pragma once

namespace Norvik::SDK::AD {

// What happened to an ad; the value travels with every ADEvent.
enum class ADStatus {
    SHOW = 0,     // an interstitial or banner appeared
    OPEN = 1,     // a rewarded video started playing
    CLOSE = 2,    // an ad was closed
    CLICK = 3,    // an ad was clicked
    GIVEN = 4,    // a rewarded video paid out (or a coupon stood in for it)
    FAIL = 5,     // a rewarded video failed to play
    NOREADY = 6,  // an interstitial was asked for while none was loaded
};

}  // namespace Norvik::SDK::AD
