/*
 * Checks which vibration calls are recorded, depending on the API level found in the operating
 * system text and on whether the arguments are valid. Refused calls leave no entry in Calls.
 */
#include "platform/native/Vibrator.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

using Kind = Native::Vibrator::Kind;

// Without effect support the two effect calls are dropped with an error, leaving three entries
// instead of five.
TEST(Vibrator, EffectsNeedApiLevel26AndPlainCallsWorkEverywhere) {
    struct Case {
        const char* os;
        bool effects;
    };
    // "API-2x" gives no effects whether it is read as 2 or as no number.
    const Case cases[] = {
        {"Android OS 7.1.2 / API-25 (N2G47H)", false},
        {"Android OS 8.0.0 / API-26 (OPR6)", true},
        {"Android OS 11 / API-30 (RKQ1.200826.002)", true},
        {"Mac OS X 13.1", false},
        {"Android OS / API-2x", false},
    };
    for (const Case& c : cases) {
        Native::Vibrator vibrator({true, c.os});
        EXPECT_EQ(vibrator.OperatingSystem(), c.os);
        Core::LogCapture log;
        vibrator.Vibrate(50);
        vibrator.Vibrate({0, 50, 50, 50}, -1);
        vibrator.VibrateOneShotEffect(30);
        vibrator.VibrateWaveformEffect({0, 50, 50, 50}, -1);
        vibrator.Cancel();
        std::vector<Native::Vibrator::Call> expected = {{Kind::OneShot, {50}, -1, -1},
                                                        {Kind::Pattern, {0, 50, 50, 50}, -1, -1}};
        if (c.effects) {
            expected.push_back({Kind::OneShotEffect, {30}, -1, -1});
            expected.push_back({Kind::WaveformEffect, {0, 50, 50, 50}, -1, -1});
        }
        expected.push_back({Kind::Cancel, {}, -1, -1});
        EXPECT_EQ(vibrator.Calls(), expected) << c.os;
        EXPECT_EQ(log.Contains(Core::LogLevel::Error, "API level 26"), !c.effects) << c.os;
    }
}

TEST(Vibrator, BadWaveformsAreRefused) {
    Native::Vibrator vibrator;
    Core::LogCapture log;
    // The repeat index must lie inside the pattern: with two entries, 2 is one past the end. -1
    // means no repeat.
    vibrator.Vibrate({0, 50}, 2);
    vibrator.VibrateWaveformEffect({}, -1);
    vibrator.Vibrate({0, -5}, -1);
    // Android amplitudes end at 255, so 300 is out of range.
    vibrator.VibrateOneShotEffect(30, 300);
    EXPECT_TRUE(vibrator.Calls().empty());
    vibrator.Vibrate({0, 50}, 1);  // repeating from index 1 is valid
    EXPECT_EQ(vibrator.Calls().size(), 1u);
    EXPECT_FALSE(Native::Vibrator({false, ""}).HasVibrator());
}

}  // namespace
