#pragma once
// HintSearch: the chain that the hint shows, found over a snapshot of the board's tiles.
//
// The search: for each start cell in scan order, grow a chain greedily and depth first, trying the
// neighbours in HintDirections order (up, down, left, right, right-up, left-up, right-down, left-down)
// with the connect rule; cells are never taken back, and after a deeper branch returns the
// remaining neighbours are tested against the chain's new last cell. The first chain of 5 or more cells
// is the result, in chain order; none gives an empty result. Pure functions: they read the snapshot only.

#include <array>
#include <optional>
#include <vector>

#include "game/consts/StageConst.h"
#include "game/level/ENodeState.h"
#include "platform/core/Math.h"

namespace Game::Stage {

// The neighbour directions in the order of the search; the board's refill draw looks in the same order.
inline constexpr std::array<Core::Vector2Int, 8> HintDirections{
    StageConst::UpCoord,      StageConst::DownCoord,   StageConst::LeftCoord,      StageConst::RightCoord,
    StageConst::RightUpCoord, StageConst::LeftUpCoord, StageConst::RightDownCoord, StageConst::LeftDownCoord};

// The board's tiles as the chain rules see them: each tile's own grade and kind, not the value matrix.
struct BoardSnapshot {
    struct Tile {
        int P = 0;
        Controller::ENodeState Kind = Controller::ENodeState::ENormal;

        bool IsBall() const {
            return Kind == Controller::ENodeState::EPPBall || Kind == Controller::ENodeState::EAMBall;
        }
    };

    int Column = 0;
    int Row = 0;
    // Row * Column cells, cell (x, y) at x + y * Column; std::nullopt: no tile on the cell.
    std::vector<std::optional<Tile>> Cells;

    // The tile on the cell; nullptr off the board or without a tile.
    const Tile* At(Core::Vector2Int cell) const;
};

// The board's search: the bit-mask one where the board fits it, else the plain one.
std::vector<Core::Vector2Int> HintSearch(const BoardSnapshot& board);

// The search on bit masks over the board framed by empty cells. std::nullopt when the framed board has
// more than 64 cells or a tile's grade lies outside 0..29.
std::optional<std::vector<Core::Vector2Int>> HintSearchMasks(const BoardSnapshot& board);

// The search step by step with the connect rule; any board, any grades.
std::vector<Core::Vector2Int> HintSearchPlain(const BoardSnapshot& board);

}  // namespace Game::Stage
