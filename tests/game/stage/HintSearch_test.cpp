// The hint search over board snapshots: the bit-mask search against the plain one, and the boards that
// only the plain one takes.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/stage/HintSearch.h"
#include "platform/core/Random.h"

namespace {

using Core::Vector2Int;
using Game::Controller::ENodeState;
using Game::Stage::BoardSnapshot;

std::string Describe(const BoardSnapshot& board) {
    std::ostringstream out;
    for (int y = board.Row - 1; y >= 0; --y) {
        for (int x = 0; x < board.Column; ++x) {
            const BoardSnapshot::Tile* tile = board.At({x, y});
            out << (tile == nullptr                     ? "."
                    : tile->Kind == ENodeState::EPPBall ? "P"
                    : tile->Kind == ENodeState::EAMBall ? "A"
                                                        : std::to_string(tile->P))
                << (x + 1 < board.Column ? " " : "\n");
        }
    }
    return out.str();
}

std::string Describe(const std::vector<Vector2Int>& chain) {
    std::ostringstream out;
    for (const Vector2Int& c : chain) {
        out << "(" << c.x << "," << c.y << ")";
    }
    return out.str();
}

TEST(HintSearch, MaskSearchFindsThePlainSearchsChainOnRandomBoards) {
    struct Case {
        const char* what;
        int balls;  // at most this many, on random cells
        int holes;  // at most this many cells without a tile
    };
    constexpr Case kCases[] = {
        {"tiles only", 0, 0},
        {"with balls", 3, 0},
        {"with balls and empty cells", 3, 3},
    };
    Core::Random random(20261227);
    for (const Case& c : kCases) {
        int found = 0;
        int none = 0;
        int throughBalls = 0;
        for (int n = 0; n < 1500; ++n) {
            BoardSnapshot board{5, random.Range(5, 9), {}};
            const int cells = board.Row * board.Column;
            // Few grades make long chains likely, many make them rare: both kinds of board occur.
            const int top = random.Range(2, 30);
            for (int i = 0; i < cells; ++i) {
                board.Cells.push_back(BoardSnapshot::Tile{random.Range(1, top + 1), ENodeState::ENormal});
            }
            for (int b = random.Range(0, c.balls + 1); b > 0; --b) {
                board.Cells[static_cast<size_t>(random.Range(0, cells))]->Kind =
                    random.Range(0, 2) == 0 ? ENodeState::EPPBall : ENodeState::EAMBall;
            }
            for (int h = random.Range(0, c.holes + 1); h > 0; --h) {
                board.Cells[static_cast<size_t>(random.Range(0, cells))].reset();
            }

            const std::vector<Vector2Int> plain = Game::Stage::HintSearchPlain(board);
            const std::optional<std::vector<Vector2Int>> masks = Game::Stage::HintSearchMasks(board);
            ASSERT_TRUE(masks.has_value()) << c.what << "\n" << Describe(board);
            ASSERT_EQ(*masks, plain) << c.what << ": masks " << Describe(*masks) << ", plain "
                                     << Describe(plain) << "\n"
                                     << Describe(board);
            ASSERT_EQ(Game::Stage::HintSearch(board), plain) << c.what;
            (plain.empty() ? none : found) += 1;
            for (const Vector2Int& cell : plain) {
                throughBalls += board.At(cell)->IsBall() ? 1 : 0;
            }
        }
        // The comparison means little unless both outcomes are common, and chains through balls too.
        EXPECT_GT(found, 300) << c.what;
        EXPECT_GT(none, 300) << c.what;
        EXPECT_EQ(throughBalls > 100, c.balls > 0) << c.what;
    }
}

TEST(HintSearch, BoardsBeyondTheMasksTakeThePlainSearch) {
    struct Case {
        const char* what;
        int row;
        int grade;  // of the bottom row; the tiles above have grades 10 and 20, which never join it
    };
    constexpr Case kCases[] = {
        {"ten rows", 10, 3},
        {"a grade above the masks'", 5, 30},
        {"a negative grade", 5, -1},
    };
    for (const Case& c : kCases) {
        BoardSnapshot board{5, c.row, {}};
        for (int i = 0; i < 5 * c.row; ++i) {
            const int p = i < 5 ? c.grade : (i % 2 == 0 ? 10 : 20);
            board.Cells.push_back(BoardSnapshot::Tile{p, ENodeState::ENormal});
        }
        EXPECT_FALSE(Game::Stage::HintSearchMasks(board).has_value()) << c.what;
        const std::vector<Vector2Int> bottom{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
        EXPECT_EQ(Game::Stage::HintSearchPlain(board), bottom) << c.what;
        EXPECT_EQ(Game::Stage::HintSearch(board), bottom) << c.what;
    }
}

}  // namespace
