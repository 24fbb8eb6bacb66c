// The vibration service: the mute switch and the API-level rule over the device.
#include <gtest/gtest.h>

#include "framework/vibration/Vibration.h"
#include "framework/vibration/VibrationManager.h"
#include "platform/async/Task.h"
#include "platform/native/Vibrator.h"

namespace {

using namespace Norvik::Extra::Vibration;
using Kind = Native::Vibrator::Kind;

// The tests share the static state of Vibration, so it is reset after each one. The member manager
// is not started here: Device hands the device to Vibration, and the manager's calls reach it from
// there.
class VibrationTest : public ::testing::Test {
protected:
    ~VibrationTest() override { Vibration::Reset(); }
    // Reset comes before Init so that each call starts with a new device and an empty call list.
    // The table test relies on this, as it changes the system text three times.
    std::shared_ptr<Native::Vibrator> Device(const std::string& os) {
        Vibration::Reset();
        auto device = std::make_shared<Native::Vibrator>(Native::VibratorSettings{true, os});
        Vibration::Init(device);
        return device;
    }
    VibrationManager manager_;
};

TEST_F(VibrationTest, TheApiLevelPicksEffectsOrPlainCalls) {
    struct Case {
        const char* os;
        Kind oneShot;
        Kind pattern;
    };
    // The rule turns at API level 26, where Android brought in vibration effects. The row at 25
    // pins the last level with plain calls.
    const Case cases[] = {
        {"Android OS 7.1 / API-25 (N)", Kind::OneShot, Kind::Pattern},
        {"Android OS 8.0 / API-26 (O)", Kind::OneShotEffect, Kind::WaveformEffect},
        {"Android OS 11 / API-30 (R)", Kind::OneShotEffect, Kind::WaveformEffect},
    };
    for (const Case& c : cases) {
        auto device = Device(c.os);
        manager_.VibratePop();
        manager_.VibrateNope();
        ASSERT_EQ(device->Calls().size(), 2u) << c.os;
        EXPECT_EQ(device->Calls()[0], (Native::Vibrator::Call{c.oneShot, {50}, -1, -1})) << c.os;
        // Android reads such timings as off and on in turn: no wait, 50 ms on, 50 off, 50 on.
        EXPECT_EQ(device->Calls()[1], (Native::Vibrator::Call{c.pattern, {0, 50, 50, 50}, -1, -1})) << c.os;
    }
    // A text without an API part gives level 0, and so does one with a single digit after "API-".
    EXPECT_EQ(Vibration::ParseApiLevel("iOS 17"), 0);
    EXPECT_EQ(Vibration::ParseApiLevel("API-3"), 0);
}

TEST_F(VibrationTest, MuteStopsVibratingButNotCancelOrTheQuery) {
    auto device = Device("Android OS 11 / API-30 (R)");
    manager_.SetMute(true);
    // Both calls are dropped while muted, not kept for later: the device sees only the two cancels
    // and the vibration made after SetMute(false).
    manager_.Vibrate(int64_t{30});
    manager_.Vibrate();
    manager_.Cancel();
    EXPECT_TRUE(manager_.HasVibrator());
    manager_.SetMute(false);
    manager_.Vibrate(int64_t{30});
    manager_.Cancel();
    ASSERT_EQ(device->Calls().size(), 3u);
    EXPECT_EQ(device->Calls()[0].kind, Kind::Cancel);
    EXPECT_EQ(device->Calls()[1], (Native::Vibrator::Call{Kind::OneShotEffect, {30}, -1, -1}));
    EXPECT_EQ(device->Calls()[2].kind, Kind::Cancel);
}

TEST_F(VibrationTest, WithoutADeviceNothingHappensAndTheStartSucceeds) {
    Vibration::Reset();
    App::Container services;
    VibrationManager manager(services);
    // The start's result holds a value only on failure, so an empty one means success.
    EXPECT_FALSE(Async::Start(manager.Start()).Result().has_value());
    EXPECT_TRUE(Vibration::IsInitialized());
    // The call has no device to reach and must simply return. The queries answer with false and
    // level 0.
    manager.VibratePeek();
    EXPECT_FALSE(manager.HasVibrator());
    EXPECT_EQ(Vibration::AndroidVersion(), 0);
}

}  // namespace
