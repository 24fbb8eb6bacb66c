#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "framework/persist/BaseEntity.h"

namespace Game {

// The novice tasks' progress record, the entity store's record of its type with Id 1.
struct TaskEntity : Norvik::Extra::Persist::BaseEntity<TaskEntity> {
    int64_t LastTaskTicks = 0;   // local midnight (local wall-clock seconds) of the last day check; 0: none
    int64_t DisappearTicks = 0;  // end of the current round's window; 0 until the first check
    int32_t DayIndex = 0;        // zero-based task day, never reset
    bool GainReward = false;     // the current round's reward item was cashed out
    int32_t Round = 0;           // 0 or 1
    std::map<int32_t, int32_t> TaskRecord;  // progress per task row id

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("LastTaskTicks", &TaskEntity::LastTaskTicks),
                          Member("DisappearTicks", &TaskEntity::DisappearTicks),
                          Member("DayIndex", &TaskEntity::DayIndex),
                          Member("GainReward", &TaskEntity::GainReward),
                          Member("Round", &TaskEntity::Round),
                          Member("TaskRecord", &TaskEntity::TaskRecord)};
    }
};

}  // namespace Game
