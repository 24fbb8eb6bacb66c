#pragma once
// The device vibrator as the phone's OS offers it: the plain calls of every API level, the effect calls
// of API level 26 and above, cancel and has-vibrator, plus the OS description text the caller reads the
// API level from ("Android OS 11 / API-30 (...)"). Headless: it records what was asked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Native {

struct VibratorSettings {
    bool hasVibrator = true;
    std::string operatingSystem = "Android OS 11 / API-30 (RKQ1.200826.002)";
};

class Vibrator {
public:
    enum class Kind {
        Default,         // the engine's short default vibration
        OneShot,         // plain vibrate(ms)
        Pattern,         // plain vibrate(pattern, repeat)
        OneShotEffect,   // vibrate(createOneShot(ms, amplitude)), API 26+
        WaveformEffect,  // vibrate(createWaveform(pattern, repeat)), API 26+
        Cancel,
    };
    struct Call {
        Kind kind;
        std::vector<int64_t> pattern;  // {ms} for the one-shots
        int repeat = -1;               // -1: play once
        int amplitude = -1;            // -1: the device default
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit Vibrator(VibratorSettings settings = {}) : settings_(std::move(settings)) {}

    /// The API level in an OS description: the two digits after "API-"; 0 when there are none.
    static int ParseApiLevel(std::string_view os);

    const std::string& OperatingSystem() const { return settings_.operatingSystem; }
    bool HasVibrator() const { return settings_.hasVibrator; }

    void Vibrate();
    void Vibrate(int64_t milliseconds);
    void Vibrate(std::vector<int64_t> pattern, int repeat);
    /// Effects need API level 26; below it they are refused (logged), as the effect class is missing.
    void VibrateOneShotEffect(int64_t milliseconds, int amplitude = -1);
    void VibrateWaveformEffect(std::vector<int64_t> pattern, int repeat);
    void Cancel();

    /// Every call, in order (calls on a device without a vibrator are recorded too: the OS ignores them).
    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    bool EffectsAvailable() const;
    VibratorSettings settings_;
    std::vector<Call> calls_;
};

}  // namespace Native
