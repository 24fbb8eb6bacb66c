/*
 * Checks vibration requests and appends the accepted ones to a list instead of driving hardware.
 * The effect calls first read the API level out of the OS text, and both waveform calls share one
 * check of timings and repeat index. A refused request leaves no entry.
 */
#include "platform/native/Vibrator.h"

#include "platform/core/Log.h"

namespace Native {

int Vibrator::ParseApiLevel(std::string_view os) {
    const size_t at = os.find("API-");
    // Both digits must be there: "API-30" ends exactly at at + 6 and passes, "API-9" is one
    // character short and gives 0.
    if (at == std::string_view::npos || at + 6 > os.size()) {
        return 0;
    }
    const char a = os[at + 4];
    const char b = os[at + 5];
    if (a < '0' || a > '9' || b < '0' || b > '9') {
        return 0;
    }
    return (a - '0') * 10 + (b - '0');
}

namespace {

bool ValidPattern(const std::vector<int64_t>& pattern, int repeat) {
    // repeat is an index into pattern: three timings allow -1, 0, 1 and 2.
    if (pattern.empty() || repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
        Core::Log::Error("Vibrator: a waveform needs timings and a repeat index of -1 or inside them");
        return false;
    }
    for (int64_t t : pattern) {
        if (t < 0) {
            Core::Log::Error("Vibrator: negative waveform timing");
            return false;
        }
    }
    return true;
}

}  // namespace

bool Vibrator::EffectsAvailable() const {
    // A text without a readable level parses to 0 and is refused here too.
    if (ParseApiLevel(settings_.operatingSystem) < 26) {
        Core::Log::Error("Vibrator: vibration effects need API level 26");
        return false;
    }
    return true;
}

void Vibrator::Vibrate() {
    calls_.push_back({Kind::Default, {}, -1, -1});
}

void Vibrator::Vibrate(int64_t milliseconds) {
    // Dropped without a log line, unlike in the one-shot effect.
    if (milliseconds <= 0) {
        return;
    }
    calls_.push_back({Kind::OneShot, {milliseconds}, -1, -1});
}

void Vibrator::Vibrate(std::vector<int64_t> pattern, int repeat) {
    if (ValidPattern(pattern, repeat)) {
        calls_.push_back({Kind::Pattern, std::move(pattern), repeat, -1});
    }
}

void Vibrator::VibrateOneShotEffect(int64_t milliseconds, int amplitude) {
    if (!EffectsAvailable()) {
        return;
    }
    if (milliseconds <= 0 || amplitude == 0 || amplitude < -1 || amplitude > 255) {
        Core::Log::Error(
            "Vibrator: a one-shot effect needs a positive time and an amplitude of 1..255 or -1");
        return;
    }
    calls_.push_back({Kind::OneShotEffect, {milliseconds}, -1, amplitude});
}

void Vibrator::VibrateWaveformEffect(std::vector<int64_t> pattern, int repeat) {
    // The level is checked first, so a bad pattern below API 26 logs one error, not two.
    if (EffectsAvailable() && ValidPattern(pattern, repeat)) {
        calls_.push_back({Kind::WaveformEffect, std::move(pattern), repeat, -1});
    }
}

void Vibrator::Cancel() {
    calls_.push_back({Kind::Cancel, {}, -1, -1});
}

}  // namespace Native
