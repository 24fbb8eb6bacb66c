#include "game/stage/HintSearch.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "game/stage/ConnectRule.h"

namespace Game::Stage {

using Core::Vector2Int;

namespace {

// The masks hold grades below this.
constexpr int kGrades = 30;

}  // namespace

const BoardSnapshot::Tile* BoardSnapshot::At(Vector2Int cell) const {
    if (cell.x < 0 || cell.x >= Column || cell.y < 0 || cell.y >= Row) {
        return nullptr;
    }
    const size_t index = static_cast<size_t>(cell.x + cell.y * Column);
    return index < Cells.size() && Cells[index] ? &*Cells[index] : nullptr;
}

std::vector<Vector2Int> HintSearch(const BoardSnapshot& board) {
    if (std::optional<std::vector<Vector2Int>> found = HintSearchMasks(board)) {
        return std::move(*found);
    }
    return HintSearchPlain(board);
}

std::optional<std::vector<Vector2Int>> HintSearchMasks(const BoardSnapshot& board) {
    // The search asks the rule hundreds of times: read the tiles once, into bit masks over the board
    // framed by empty cells (bit (x + 1) + (y + 1) * stride; column -1 of a row is column `column` of the
    // row below).
    const int column = board.Column;
    const int row = board.Row;
    const int stride = column + 1;
    if (column <= 0 || row <= 0 || (row + 2) * stride > 64) {
        return std::nullopt;
    }
    uint64_t present = 0;
    uint64_t balls = 0;
    std::array<uint64_t, kGrades + 1> grades{};  // tiles that are not balls, by grade
    std::array<int, 64> gradeAt;                 // read only where written
    for (int y = 0; y < row; ++y) {
        for (int x = 0; x < column; ++x) {
            const BoardSnapshot::Tile* tile = board.At({x, y});
            if (tile == nullptr) {
                continue;
            }
            const int bit = x + 1 + (y + 1) * stride;
            const uint64_t mask = uint64_t{1} << bit;
            present |= mask;
            if (tile->IsBall()) {
                balls |= mask;
                continue;
            }
            const int p = tile->P;
            if (p < 0 || p >= kGrades) {
                return std::nullopt;
            }
            grades[static_cast<size_t>(p)] |= mask;
            gradeAt[static_cast<size_t>(bit)] = p;
        }
    }
    std::array<int, HintDirections.size()> offsets{};
    for (size_t d = 0; d < HintDirections.size(); ++d) {
        offsets[d] = HintDirections[d].x + HintDirections[d].y * stride;
    }
    // The eight neighbours of bit i: this pattern shifted by i - stride - 1.
    const uint64_t around = uint64_t{0b111} | uint64_t{0b101} << stride | uint64_t{0b111} << 2 * stride;
    auto neighbours = [&](int i) { return (around << i) >> (stride + 1); };

    // A frame per chain cell: its bit and the first direction not yet tried around it.
    std::array<int, 64> chain;
    std::array<unsigned, 64> next;
    for (int y = 0; y < row; ++y) {
        for (int x = 0; x < column; ++x) {
            const int first = x + 1 + (y + 1) * stride;
            if ((present >> first & 1) == 0) {
                continue;  // nothing joins a cell without a tile: a chain of one
            }
            // The connect rule for a chain that only grows. A chain holds at most one ball (the rule
            // admits no second), and a further tile has the grade of the chain's last tile that is not
            // a ball, or one above. joins: the tiles that may follow the last cell, wherever they lie.
            uint64_t open = present & ~(uint64_t{1} << first);
            const bool firstBall = (balls >> first & 1) != 0;
            bool ballInChain = firstBall;
            int compare = firstBall ? 0 : gradeAt[static_cast<size_t>(first)];
            uint64_t joins = firstBall ? present & ~balls : grades[static_cast<size_t>(compare)] | balls;
            int size = 1;
            chain[0] = first;
            next[0] = 0;
            int depth = 0;
            while (depth >= 0) {
                // Candidates around the frame's cell, tested against the chain's last cell; after a
                // branch returns, that is no longer the frame's own cell.
                const int from = chain[static_cast<size_t>(depth)];
                const uint64_t candidates =
                    neighbours(from) & neighbours(chain[static_cast<size_t>(size - 1)]) & open & joins;
                unsigned directions = 0;
                if (candidates != 0) {
                    for (size_t d = 0; d < HintDirections.size(); ++d) {
                        directions |= static_cast<unsigned>(candidates >> (from + offsets[d]) & 1) << d;
                    }
                    directions &= ~0u << next[static_cast<size_t>(depth)];
                }
                if (directions == 0) {
                    --depth;
                    continue;
                }
                const unsigned d = static_cast<unsigned>(std::countr_zero(directions));
                next[static_cast<size_t>(depth)] = d + 1;
                const int end = from + offsets[d];
                open &= ~(uint64_t{1} << end);
                if ((balls >> end & 1) != 0) {
                    ballInChain = true;
                } else {
                    compare = gradeAt[static_cast<size_t>(end)];
                }
                joins = grades[static_cast<size_t>(compare)] | grades[static_cast<size_t>(compare + 1)] |
                        (ballInChain ? 0 : balls);
                chain[static_cast<size_t>(size)] = end;
                next[static_cast<size_t>(size)] = 0;
                depth = size++;
            }
            if (size >= 5) {
                std::vector<Vector2Int> found(static_cast<size_t>(size));
                for (int i = 0; i < size; ++i) {
                    const int bit = chain[static_cast<size_t>(i)];
                    found[static_cast<size_t>(i)] = {bit % stride - 1, bit / stride - 1};
                }
                return found;
            }
        }
    }
    return std::vector<Vector2Int>{};
}

std::vector<Vector2Int> HintSearchPlain(const BoardSnapshot& board) {
    auto tileAt = [&board](Vector2Int cell) -> std::optional<ChainTile> {
        const BoardSnapshot::Tile* tile = board.At(cell);
        if (tile == nullptr) {
            return std::nullopt;
        }
        return ChainTile{tile->P, tile->IsBall()};
    };
    std::vector<Vector2Int> chain;
    chain.reserve(static_cast<size_t>(board.Row * board.Column));
    // grow(from): each direction in order; a candidate that joins grows on at once, and the remaining
    // candidates around from are then tested against the chain's new last cell.
    auto grow = [&](auto& self, Vector2Int from) -> void {
        for (const Vector2Int& direction : HintDirections) {
            const Vector2Int candidate = from + direction;
            if (ConnectRule(std::span<const Vector2Int>(chain), candidate, tileAt)) {
                chain.push_back(candidate);
                self(self, candidate);
            }
        }
    };
    for (int y = 0; y < board.Row; ++y) {
        for (int x = 0; x < board.Column; ++x) {
            chain.clear();
            chain.push_back({x, y});
            grow(grow, {x, y});
            if (chain.size() >= 5) {
                return chain;
            }
        }
    }
    return {};
}

}  // namespace Game::Stage
