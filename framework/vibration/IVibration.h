#pragma once
// IVibration: short vibrations for board feedback, with a mute switch (driven by the extra-data
// service). The vibrate calls do nothing while muted; HasVibrator and Cancel always act.
#include <cstdint>
#include <vector>

#include "framework/extra/ManagerProvider.h"

namespace Norvik::Extra::Vibration {

class IVibration {
public:
    virtual ~IVibration() = default;
    virtual void Vibrate() = 0;                      // the device's default short vibration
    virtual void VibratePop() = 0;                   // 50 ms
    virtual void VibratePeek() = 0;                  // 100 ms
    virtual void VibrateNope() = 0;                  // {0, 50, 50, 50}, once
    virtual void Vibrate(int64_t milliseconds) = 0;  // one shot
    virtual void Vibrate(std::vector<int64_t> pattern, int repeat) = 0;  // waveform; repeat -1: once
    virtual bool HasVibrator() = 0;
    virtual void SetMute(bool mute) = 0;
    virtual void Cancel() = 0;
};

// Start initialises the vibrator access (no error); Quit cancels.
class IVibrationInternal : public IManagerInternal {};

}  // namespace Norvik::Extra::Vibration
