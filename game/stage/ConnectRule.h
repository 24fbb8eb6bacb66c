#pragma once
// ConnectRule: may a cell join the chain being drawn? One rule for the board's live tiles and for a
// snapshot of them (the hint search), so the two cannot drift apart.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "platform/core/Math.h"

namespace Game::Stage {

// What the rule reads of a tile: its own grade (not the value matrix's) and whether it is a ball.
struct ChainTile {
    int P = 0;
    bool Ball = false;
};

// The connect rule. chain: first touched first; tileAt(cell) gives the cell's tile, std::nullopt off the
// board or without a tile (both refuse). A chain starts with two equal grades (a ball matches any), each
// further tile has the grade of the last non-ball tile or one above, at most one ball and never two in a
// row, each step to one of the eight neighbours, no cell twice. Retains nothing.
template <class TileAt>
bool ConnectRule(std::span<const Core::Vector2Int> chain, Core::Vector2Int end, TileAt&& tileAt) {
    // Every step can only refuse, and the last asks for a neighbour of the last cell: that goes first.
    if (chain.empty()) {
        return false;
    }
    const Core::Vector2Int last = chain.back();
    if (std::abs(last.x - end.x) >= 2 || std::abs(last.y - end.y) >= 2 || end == last ||
        std::find(chain.begin(), chain.end(), end) != chain.end()) {
        return false;
    }
    const std::optional<ChainTile> lastTile = tileAt(last);
    const std::optional<ChainTile> endTile = tileAt(end);
    if (!lastTile || !endTile) {
        return false;  // off the board, or a caller fault (between moves every cell holds a tile)
    }
    if (lastTile->Ball && endTile->Ball) {
        return false;
    }
    if (chain.size() == 1) {
        return lastTile->Ball || endTile->Ball || lastTile->P == endTile->P;
    }
    // At most one ball in a chain: a ball may join only a chain without one, and a ball as the last cell
    // must be the only one.
    if (endTile->Ball || lastTile->Ball) {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            const std::optional<ChainTile> tile = tileAt(chain[i]);
            if (tile && tile->Ball) {
                return false;
            }
        }
        if (endTile->Ball) {
            return true;
        }
    }
    // A tile follows the chain's last tile that is not a ball: the same grade or one above.
    const std::optional<ChainTile> before = lastTile->Ball ? tileAt(chain[chain.size() - 2]) : lastTile;
    if (!before) {
        return false;
    }
    return endTile->P == before->P || endTile->P == before->P + 1;
}

}  // namespace Game::Stage
