/*
 * Small helpers of the bridge: log lines that appear only while debug is on, local timestamps in
 * whole seconds, and a wait followed by an action.
 */
#include "services/native/AmbrelBase.h"

#include <cmath>
#include <string>

#include "framework/time/ExtraTime.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"

namespace AmbrelNS {

void AmbrelBase::Log(std::string_view text) {
    if (!debug) {
        return;
    }
    Core::Log::Info(std::string(prefix) + std::string(text));
}

void AmbrelBase::Log(std::string_view text, const std::exception& e) {
    if (!debug) {
        return;
    }
    Core::Log::Info(std::string(prefix) + std::string(text) + " " + e.what());
}

int64_t AmbrelBase::GetTimestamp() {
    // Milliseconds become seconds by rounding down: 1999 gives 1, and -1 gives -((1 + 999) / 1000)
    // = -1, where plain division would give 0.
    const int64_t ms = Norvik::Extra::Utils::ExtraTime::DeviceUtcMilliseconds();
    // Whole seconds, toward the past also before 1970.
    const int64_t utc = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return Core::LocalTime::ToLocal(utc);
}

int64_t AmbrelBase::GetTimestamp(const Core::LocalTime::DateParts& localDate) {
    return Core::LocalTime::FromParts(localDate);
}

Async::Task<> AmbrelBase::WaitTime(float seconds, std::function<void()> action,
                                   Async::CancellationToken token) {
    // A negative or not-a-number wait is no wait; the delay still yields one frame.
    const double wanted = std::isfinite(seconds) && seconds > 0.0f ? std::round(seconds * 1000.0) : 0.0;
    // Capped before the cast, because converting a double beyond the range of int is undefined.
    // 1.5 seconds give 1500; 3,000,000 seconds would need 3,000,000,000 and become INT32_MAX.
    // Infinity has already become 0 above.
    const int ms = wanted >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int>(wanted);
    co_await Async::Delay(ms, token);
    if (action) {
        action();
    }
}

}  // namespace AmbrelNS
