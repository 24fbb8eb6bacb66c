/*
 * Applies the mute flag to the vibrate calls and hands them to the static Vibration class, which
 * Start initialises with the container's device.
 */
#include "framework/vibration/VibrationManager.h"

#include "framework/vibration/Vibration.h"
#include "platform/app/Container.h"
#include "platform/native/Vibrator.h"

namespace Norvik::Extra::Vibration {

void VibrationManager::Vibrate() {
    if (allowed_) {
        Vibration::Vibrate();
    }
}

void VibrationManager::Vibrate(int64_t milliseconds) {
    if (allowed_) {
        Vibration::Vibrate(milliseconds);
    }
}

void VibrationManager::Vibrate(std::vector<int64_t> pattern, int repeat) {
    if (allowed_) {
        Vibration::Vibrate(pattern, repeat);
    }
}

bool VibrationManager::HasVibrator() {
    return Vibration::HasVibrator();
}

// Not tied to allowed_, so a vibration begun before muting can still be stopped.
void VibrationManager::Cancel() {
    Vibration::Cancel();
}

Async::Task<std::optional<App::StartError>> VibrationManager::Start() {
    std::shared_ptr<Native::Vibrator> device;
    // Asking Has first leaves device null when nothing is bound, and Init then runs without a
    // device.
    if (services_ != nullptr && services_->Has<Native::Vibrator>()) {
        device = services_->Resolve<Native::Vibrator>();
    }
    Vibration::Init(std::move(device));
    co_return std::nullopt;
}

}  // namespace Norvik::Extra::Vibration
