#pragma once
// Helpers shared by the order-state widgets of the shop rows.
#include <algorithm>
#include <cstdint>

#include "framework/time/ExtraTime.h"

namespace Async {
class TaskScope;
}
namespace UI {
class Text;
}

namespace Game::RedeemItemState {

// Share of need that n covers, clamped to 0..1. Nothing needed counts as done, so the bar is full
// rather than divided by zero.
inline float Share(int32_t n, int32_t need) {
    if (need <= 0) {
        return 1.0f;
    }
    return std::clamp(static_cast<float>(n) / static_cast<float>(need), 0.0f, 1.0f);
}

// Seconds from now to stamp, 0 once past.
inline int64_t SecondsTo(int64_t stamp) {
    return std::max<int64_t>(0, stamp - Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp());
}

// Writes the countdown to stamp into text (when there is one); true while stamp is not past.
bool ShowCountDown(::UI::Text* text, int64_t stamp);

// A rewarded ad for "RedeemAD" when one is ready (started in tasks), else the tip "NO ADS".
void ShowRedeemAdOrTip(Async::TaskScope& tasks);

}  // namespace Game::RedeemItemState
