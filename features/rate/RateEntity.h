#pragma once

#include <cstdint>
#include <tuple>

#include "framework/persist/BaseEntity.h"

namespace Game {

// The rating record ("RateEntity_1"): the stars chosen last, 1 to 5; 0 while none was chosen.
struct RateEntity : Norvik::Extra::Persist::BaseEntity<RateEntity> {
    int32_t RateCount = 0;

    // The star at index (0 to 4) was chosen: RateCount = index + 1, saved.
    void SetRateCount(int index) {
        RateCount = index + 1;
        UpdateEntity();
    }

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("RateCount", &RateEntity::RateCount)};
    }
};

}  // namespace Game
