#pragma once
// LottoEntity: the lottery's record ("LottoEntity_1"): the slot of the newest draw and the last draws.

#include <cstdint>
#include <tuple>
#include <vector>

#include "framework/persist/BaseEntity.h"
#include "game/consts/GameConst.h"

namespace Game {

// One draw.
struct LottoRecord {
    int64_t LottoTicks = 0;            // the draw's slot, local wall-clock seconds
    std::vector<int32_t> NormalBalls;  // five distinct numbers 0..59, in draw order
    int32_t ColorBall = 0;             // 0..29; may equal one of the five

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LottoTicks", &LottoRecord::LottoTicks),
                          Member("NormalBalls", &LottoRecord::NormalBalls),
                          Member("ColorBall", &LottoRecord::ColorBall)};
    }
};

struct LottoEntity : Norvik::Extra::Persist::BaseEntity<LottoEntity> {
    int64_t LastDrawTicks = 0;              // slot of the newest recorded draw
    std::vector<LottoRecord> LottoRecords;  // oldest first, at most LOTTO_RECORD_COUNT

    // Appends and drops the oldest beyond the limit.
    void AddRecord(LottoRecord record) {
        LottoRecords.push_back(std::move(record));
        while (LottoRecords.size() > static_cast<size_t>(GameConst::LOTTO_RECORD_COUNT)) {
            LottoRecords.erase(LottoRecords.begin());
        }
    }

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LastDrawTicks", &LottoEntity::LastDrawTicks),
                          Member("LottoRecords", &LottoEntity::LottoRecords)};
    }
};

}  // namespace Game
