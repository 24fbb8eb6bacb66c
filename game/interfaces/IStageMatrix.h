#pragma once
// IStageMatrix: the board's grid: cell lookup, the connect rule, the hint search, the refill grade and
// the save of the board.
//
// Positions are board coordinates (world y plus 1.5): cell (x, y) covers the square (1.8x, 1.8y) to
// (1.8x + 1.8, 1.8y + 1.8) and a position hits it only inside its inscribed circle, rim included.
// Outside the board nothing is an error: lookups give StageConst::ErrorCoord, grade 0, false. The chain
// rules read the tiles' own grades; GetValue and the save read the value matrix.

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace Game {
class ITile;
}

namespace Game::Stage {

class IStageMatrix {
public:
    virtual ~IStageMatrix() = default;

    // The first chain of 5 or more cells that a greedy depth-first search finds (start cells in scan
    // order); empty when there is none.
    virtual std::vector<Core::Vector2Int> GetHitCrood() = 0;
    // The matrix grade of a valid cell; 0 for any other.
    virtual int GetValue(Core::Vector2Int crood) = 0;
    virtual int GetValue(Core::Vector3 position) = 0;
    // Every matrix grade += p; tiles unchanged.
    virtual void SetAllValues(int p) = 0;
    virtual bool IsValidCrood(int x, int y) const = 0;
    virtual bool IsValidCrood(Core::Vector2Int crood) const = 0;
    virtual bool IsValidPosition(Core::Vector3 position) const = 0;
    virtual int GetMatrixIdx(int x, int y) const = 0;
    virtual int GetMatrixIdx(Core::Vector2Int crood) const = 0;
    // (index mod Column, index / Column).
    virtual Core::Vector2Int GetCrood(int index) const = 0;
    virtual Core::Vector2Int GetCrood(Core::Vector3 position) const = 0;
    // The cell under the tile's world position.
    virtual Core::Vector2Int GetCrood(const ITile* node) const = 0;
    // Cells whose matrix grade equals value, in scan order.
    virtual std::vector<Core::Vector2Int> GetCroodsByValue(int value) = 0;
    // The connect rule: may end join the chain (first touched first, at least one cell)? A chain starts
    // with two equal grades (a ball matches any), each further tile has the grade of the last non-ball
    // tile or one above, at most one ball and never two in a row, each step to one of the eight
    // neighbours, no cell twice.
    virtual bool CanConnect(std::span<const Core::Vector2Int> chain, Core::Vector2Int end) = 0;
    // Smallest tile grade among the present non-ball tiles; 11 when there is none.
    virtual int GetMinValue() = 0;
    // Largest tile grade among the present non-ball tiles; 0 when there is none.
    virtual int GetMaxValue() = 0;
    // Writes the value matrix into the level record, which saves it.
    virtual void SaveMatrix() = 0;
    // Grade of a new tile for (x, y): with noConnect, the first neighbour's grade in 1..6 (hint
    // direction order); else, or when none qualifies, the level's weighted draw.
    virtual int RandomValue(int x, int y, bool noConnect) = 0;
};

}  // namespace Game::Stage
