/*
 * Holds the values that ExtraDataManager reads through record_ and pairs them with text names in
 * Fields. The manager owns a default-built record before its start has loaded one, so these
 * defaults are what its getters return until then: switches on, volumes at 1, times and counts at
 * zero.
 */
#pragma once
// ExtraEntity: the player's switches and play-time bookkeeping, stored under "ExtraEntity".
#include <cstdint>
#include <tuple>

#include "framework/persist/BaseEntity.h"

namespace Norvik::Extra::Data {

struct ExtraEntity : Persist::BaseEntity<ExtraEntity> {
    bool Sound = true;
    float SoundVolume = 1.0f;
    bool Music = true;
    float MusicVolume = 1.0f;
    bool Vibration = true;
    bool FirstPlay = true;
    int64_t FirstTimeStamp = 0;
    int64_t LastTimeStamp = 0;
    int32_t ActiveDay = 0;
    int32_t OnlineTime = 0;

    // Ties each text name to a member pointer. The name is a separate literal, so renaming a
    // member in C++ leaves its text name as it was.
    static constexpr auto Fields() {
        using E = ExtraEntity;
        return std::tuple{Persist::Member("Sound", &E::Sound),
                          Persist::Member("SoundVolume", &E::SoundVolume),
                          Persist::Member("Music", &E::Music),
                          Persist::Member("MusicVolume", &E::MusicVolume),
                          Persist::Member("Vibration", &E::Vibration),
                          Persist::Member("FirstPlay", &E::FirstPlay),
                          Persist::Member("FirstTimeStamp", &E::FirstTimeStamp),
                          Persist::Member("LastTimeStamp", &E::LastTimeStamp),
                          Persist::Member("ActiveDay", &E::ActiveDay),
                          Persist::Member("OnlineTime", &E::OnlineTime)};
    }
};

}  // namespace Norvik::Extra::Data
