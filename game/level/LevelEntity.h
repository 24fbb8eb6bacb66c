#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/persist/BaseEntity.h"
#include "game/level/NodeDb.h"

namespace Game::Controller::Level {

// The one record of play progress, stored under "LevelEntity".
struct LevelEntity : Norvik::Extra::Persist::BaseEntity<LevelEntity> {
    using Board = std::vector<NodeDb>;

    double Score = 0;
    int32_t Multiple = 1;  // the score multiplier
    // Row x 5 cells, cell (x, y) at x + y * 5; absent (null) until the board is first read.
    std::shared_ptr<Board> NodeDbData;
    // Dormant props: read by nothing in play.
    int32_t ShufflePropCount = 0;
    int32_t FilterPropCount = 0;
    int32_t DoublePropCount = 0;
    int32_t MultiplePropCount = 0;

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("Score", &LevelEntity::Score),
                          Member("Multiple", &LevelEntity::Multiple),
                          Member("NodeDbData", &LevelEntity::NodeDbData),
                          Member("ShufflePropCount", &LevelEntity::ShufflePropCount),
                          Member("FilterPropCount", &LevelEntity::FilterPropCount),
                          Member("DoublePropCount", &LevelEntity::DoublePropCount),
                          Member("MultiplePropCount", &LevelEntity::MultiplePropCount)};
    }
};

}  // namespace Game::Controller::Level
