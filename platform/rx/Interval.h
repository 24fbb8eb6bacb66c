#pragma once
// Timed streams on the main loop, in unscaled time (a one-second clock keeps pace with the device when
// the game's time scale changes). Calls run in the loop's timer phase.

#include <cstdint>
#include <functional>

#include "platform/rx/Subscription.h"

namespace Rx {

// Calls fn(tick) every ms milliseconds until disposed: the first call one period after the start, with
// tick 0, then 1, 2, ... Ticks keep to start + k * period without drift; when a frame spans several
// periods, the missed ticks are delivered in that frame, in order. ms < 1 counts as 1.
[[nodiscard]] Subscription Interval(int ms, std::function<void(int64_t tick)> fn);

// Calls fn once, ms milliseconds after the start, unless disposed first.
[[nodiscard]] Subscription Timer(int ms, std::function<void()> fn);

}  // namespace Rx
