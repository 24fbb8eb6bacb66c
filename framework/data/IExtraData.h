#pragma once
// IExtraData: the player's sound, music and vibration switches (true = on), kept in "ExtraEntity" and
// applied to the audio and vibration services at start and on every change. Every set rewrites the
// record.
#include <cstdint>

#include "framework/extra/ManagerProvider.h"

namespace Norvik::Extra::Data {

class IExtraData {
public:
    virtual ~IExtraData() = default;
    virtual bool CanSound() const = 0;
    virtual bool CanMusic() const = 0;
    virtual bool CanVibration() const = 0;
    // True only in the run that created the record.
    virtual bool FirstPlay() const = 0;
    virtual int64_t FirstTimeStamp() const = 0;
    virtual int64_t LastTimeStamp() const = 0;
    virtual int32_t ActiveDay() const = 0;
    virtual int32_t OnlineTime() const = 0;
    // Starts the play-time bookkeeping (the argument is not used).
    virtual void RecordTime(int64_t timeStamp) = 0;
    virtual void SetSound(bool on) = 0;
    virtual void SetMusic(bool on) = 0;
    virtual void SetVibration(bool on) = 0;
    virtual void SwitchSound() = 0;
    virtual void SwitchMusic() = 0;
    virtual void SwitchVibration() = 0;
};

// Start: "ExtraDataManager Error On Start" (406) as its result when it failed; Quit ends the tick.
class IExtraDataInternal : public IManagerInternal {};

}  // namespace Norvik::Extra::Data
