#pragma once
// Vibration: the device vibrator as the phone offers it. The API level is read from the operating
// system text ("... API-30 ..."): from level 26 one-shots and waveforms go through the effect calls
// (default amplitude), below through the plain calls. Without a device (not a phone) every call does
// nothing and HasVibrator is false. Static state; main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Native {
class Vibrator;
}

namespace Norvik::Extra::Vibration {

class Vibration {
public:
    // Takes the device (nullptr: none). Only the first call after start-up (or Reset) counts.
    static void Init(std::shared_ptr<Native::Vibrator> device);
    static bool IsInitialized();
    // Forgets the device and the initialisation (a fresh process, for tests).
    static void Reset();

    static int AndroidVersion();  // the API level, 0 without a device
    static void Vibrate();        // the default short vibration
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();

    // The two digits after "API-" as a number; 0 when absent or not digits.
    static int ParseApiLevel(std::string_view operatingSystem);
};

}  // namespace Norvik::Extra::Vibration
