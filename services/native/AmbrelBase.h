#pragma once
// The bridge's own log tag and debug switch. The switch starts off and nothing in the game turns it on;
// the redeem SDK reads it to decide whether to write its routine lines.

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/LocalTime.h"

namespace AmbrelNS {

class AmbrelBase {
public:
    // Off by default; routine log lines of the bridge and of the redeem SDK appear only while it is on.
    static inline bool debug = false;
    // Opens every line of Log.
    static constexpr std::string_view prefix = "ambrel:";

    // Writes prefix + text to the log, only while debug is on.
    static void Log(std::string_view text);
    // The same with the exception's text after it.
    static void Log(std::string_view text, const std::exception& e);

    // Seconds from 1970-01-01 00:00 to now, both read on the device's local clock (the device clock of
    // the game's time service, in the device's time zone).
    static int64_t GetTimestamp();
    // The same for a local date and time: GetTimestamp(LocalParts(t)) is GetTimestamp() at t.
    static int64_t GetTimestamp(const Core::LocalTime::DateParts& localDate);
    // Waits seconds of game time, then calls action. Lazy: it starts when awaited or forgotten. A
    // cancelled token ends the wait without the call.
    static Async::Task<> WaitTime(float seconds, std::function<void()> action,
                                  Async::CancellationToken token = {});
};

}  // namespace AmbrelNS
