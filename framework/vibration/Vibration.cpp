/*
 * Passes vibration requests to one device held in static state shared by the whole class. Init
 * stores the device and its API level; the calls after it read that state to choose between effect
 * and plain calls.
 */
#include "framework/vibration/Vibration.h"

#include "platform/native/Vibrator.h"

namespace Norvik::Extra::Vibration {

namespace {
struct State {
    std::shared_ptr<Native::Vibrator> device;
    int apiLevel = 0;
    bool initialized = false;
};
State& S() {
    static State state;
    return state;
}
// Android has had vibration effects since API level 26, so level 25 still takes the plain calls.
constexpr int kEffectsApiLevel = 26;
}  // namespace

void Vibration::Init(std::shared_ptr<Native::Vibrator> device) {
    State& s = S();
    if (s.initialized) {
        return;
    }
    s.device = std::move(device);
    // Reads the device back from the state, as the parameter has been moved from by now.
    s.apiLevel = s.device ? ParseApiLevel(s.device->OperatingSystem()) : 0;
    // Set even for a null device, so a later Init with a real one is ignored until Reset.
    s.initialized = true;
}

bool Vibration::IsInitialized() {
    return S().initialized;
}

void Vibration::Reset() {
    S() = State{};
}

int Vibration::ParseApiLevel(std::string_view os) {
    return Native::Vibrator::ParseApiLevel(os);
}

int Vibration::AndroidVersion() {
    return S().apiLevel;
}

void Vibration::Vibrate() {
    if (auto& d = S().device) {
        d->Vibrate();
    }
}

void Vibration::Vibrate(int64_t milliseconds) {
    State& s = S();
    if (!s.device) {
        return;
    }
    if (s.apiLevel >= kEffectsApiLevel) {
        s.device->VibrateOneShotEffect(milliseconds, -1);
    } else {
        s.device->Vibrate(milliseconds);
    }
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    State& s = S();
    if (!s.device) {
        return;
    }
    if (s.apiLevel >= kEffectsApiLevel) {
        s.device->VibrateWaveformEffect(pattern, repeat);
    } else {
        s.device->Vibrate(pattern, repeat);
    }
}

void Vibration::Cancel() {
    if (auto& d = S().device) {
        d->Cancel();
    }
}

bool Vibration::HasVibrator() {
    const auto& d = S().device;
    return d && d->HasVibrator();
}

}  // namespace Norvik::Extra::Vibration
