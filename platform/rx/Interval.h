#pragma once
// Timed streams on the main loop, in unscaled time (a one-second clock keeps pace with the device when
// the game's time scale changes). Calls run in the loop's timer phase.

#include <cstdint>
#include <functional>

#include "platform/core/Subscription.h"

namespace Rx {

// Calls fn(tick) every ms milliseconds until the subscription is reset: the first call one period after the
// start, with tick 0, then 1, 2, ... Ticks keep to start + k * period without drift; when a frame spans
// several periods, the missed ticks are delivered in that frame, in order. ms < 1 counts as 1.
[[nodiscard]] Core::Subscription Interval(int ms, std::function<void(int64_t tick)> fn);

// Calls fn once, ms milliseconds after the start, unless reset first.
//
// A subscription of either reaches its stream while a timer of the stream is pending; after the loop is
// gone (or the one call of a timer was made) it does nothing.
[[nodiscard]] Core::Subscription Timer(int ms, std::function<void()> fn);

}  // namespace Rx
