#pragma once

#include <cstdint>
#include <tuple>

#include "framework/persist/RecordType.h"
#include "game/level/ENodeState.h"

namespace Game::Controller::Level {

// One stored board cell. The ball kind is kept as its number: the record text stores it so.
struct NodeDb {
    int32_t P = 0;           // tile grade; the tile shows 2^P; 0 or less: an empty cell
    int32_t ENodeState = 0;  // a Controller::ENodeState value

    NodeDb() = default;
    NodeDb(int32_t p, Controller::ENodeState state) : P(p), ENodeState(static_cast<int32_t>(state)) {}

    Controller::ENodeState State() const { return static_cast<Controller::ENodeState>(ENodeState); }

    static constexpr auto Fields() {
        return std::tuple{Norvik::Extra::Persist::Member("P", &NodeDb::P),
                          Norvik::Extra::Persist::Member("ENodeState", &NodeDb::ENodeState)};
    }
};

}  // namespace Game::Controller::Level
