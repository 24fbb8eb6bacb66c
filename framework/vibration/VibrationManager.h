/*
 * Declares the manager that puts a mute switch in front of Vibration, and the provider that
 * registers it under a name. The preset vibrations go through the two overloads with arguments, so
 * they obey the mute flag too.
 */
#pragma once
// VibrationManager: IVibration over Vibration. Its start takes the device bound in the container as
// Native::Vibrator (none bound: not a phone, nothing vibrates).
#include "framework/vibration/IVibration.h"

namespace App {
class Container;
}

namespace Norvik::Extra::Vibration {

class VibrationManager : public IVibration, public IVibrationInternal {
public:
    VibrationManager() = default;
    explicit VibrationManager(App::Container& services) : services_(&services) {}

    void Vibrate() override;
    void VibratePop() override { Vibrate(int64_t{50}); }
    void VibratePeek() override { Vibrate(int64_t{100}); }
    // The pattern alternates waiting and vibrating: wait 0 ms, vibrate 50, wait 50, vibrate 50.
    void VibrateNope() override { Vibrate(std::vector<int64_t>{0, 50, 50, 50}, -1); }
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(std::vector<int64_t> pattern, int repeat) override;
    bool HasVibrator() override;
    void SetMute(bool mute) override { allowed_ = !mute; }
    void Cancel() override;

    bool IsAllowed() const { return allowed_; }

    Async::Task<std::optional<App::StartError>> Start() override;
    // Leaves Vibration's static state as it is, so a second Start keeps the first device.
    void Quit() override { Cancel(); }

private:
    // Not owned, and read in Start, so the container must live until then.
    App::Container* services_ = nullptr;
    bool allowed_ = true;
};

// "Norvik.VibrationManager".
class VibrationProvider : public ManagerProvider<IVibration, IVibrationInternal, VibrationManager> {
public:
    VibrationProvider() : ManagerProvider("Norvik.VibrationManager") {}
};

}  // namespace Norvik::Extra::Vibration
