// The board's queries: cell lookup, the connect rule, the hint search, the refill grade, min and max.

#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace BoardTest {
namespace {

class BoardRules : public BoardFixture {
protected:
    // Each test begins on a full board of sixes and changes only the cells it is about; the tests
    // with case tables reset the cells they use between cases.
    void SetUp() override { Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6"); }

    // Grade p, or a ball when p is 0 (its own grade then 5).
    void Put(Vector2Int c, int p) {
        // Sets the fields of the tile itself and does not go through SetValue, so it suits the
        // queries that look at tiles, such as CanConnect and GetMinValue.
        FakeTile* t = nodes->Tile(c.x, c.y);
        t->p = p == 0 ? 5 : p;
        t->kind = p == 0 ? ENodeState::EPPBall : ENodeState::ENormal;
    }
};

TEST_F(BoardRules, GetCroodHitsOnlyTheInscribedCircleRimIncluded) {
    struct Case {
        Vector3 position;
        Vector2Int cell;
    };
    const Vector2Int none = StageConst::ErrorCoord;
    // A cell is 1.8 wide and its circle has the radius 0.9. (0.2, 0.2) lies in the square of (0,
    // 0) but about 0.99 from its middle, so it hits nothing. (0.9, 1.8) is on the rims of both (0,
    // 0) and (0, 1), and the upper cell gets it. The accepted points at 8.1 are the middles of the
    // last column and row, and 9.9 would be a sixth.
    const Case cases[] = {
        {{0.9f, 0.9f, 10}, {0, 0}}, {{1.8f, 1.8f, 10}, none},   {{0.9f, 1.8f, 10}, {0, 1}},
        {{-0.5f, 0.9f, 10}, none},  {{8.1f, 0.9f, 10}, {4, 0}}, {{9.9f, 0.9f, 10}, none},
        {{0.9f, 8.1f, 10}, {0, 4}}, {{0.9f, 9.9f, 10}, none},   {{0.2f, 0.2f, 10}, none},
        {{4.5f, 6.3f, 10}, {2, 3}}, {{-0.1f, -0.1f, 10}, none}, {{2.7f, 0.9f, 10}, {1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stage->GetCrood(c.position), c.cell) << c.position.x << "," << c.position.y;
        EXPECT_EQ(stage->IsValidPosition(c.position), !(c.cell == none));
    }
    // A touch at the world position of cell (2, 3) reaches the board one and a half units higher.
    Handler::TouchCommand began(CState::BeganTouch, StageConst::GetPosition(2, 3));
    EXPECT_FLOAT_EQ(began.Position.y, 6.3f);
    EXPECT_EQ(stage->GetCrood(began.Position), (Vector2Int{2, 3}));
    // The index is x + y * 5, here 2 + 3 * 5 = 17, the same layout as the stored board; both
    // directions are checked.
    EXPECT_EQ(stage->GetCrood(17), (Vector2Int{2, 3}));
    EXPECT_EQ(stage->GetMatrixIdx(2, 3), 17);
}

TEST_F(BoardRules, ConnectRule) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vector2Int, int>> grades;  // 0: a ball
        // The cells already accepted, in order; the candidate in end is judged against the last of
        // them, and earlier ones matter for repeats and for balls.
        std::vector<Vector2Int> chain;
        Vector2Int end;
        bool admitted;
    };
    // A chain opens with two equal grades, then each tile may equal the last one or be one above
    // it. A ball passes on the grade before it, and a chain takes one ball at most. Put gives a
    // ball the grade 5, so "two above" after a ball shows that this grade is not used: 3, ball, 5
    // is refused although 5 equals the ball's own. After an opening ball the first tile sets the
    // grade, so ball, 3, 4 is accepted.
    const std::vector<Case> cases = {
        {"equal start, diagonal", {{{0, 0}, 2}, {{1, 1}, 2}}, {{0, 0}}, {1, 1}, true},
        {"unequal start", {{{0, 0}, 2}, {{1, 1}, 3}}, {{0, 0}}, {1, 1}, false},
        {"not a neighbour", {{{0, 0}, 2}, {{2, 0}, 2}}, {{0, 0}}, {2, 0}, false},
        {"ball after a tile", {{{0, 0}, 2}, {{0, 1}, 0}}, {{0, 0}}, {0, 1}, true},
        {"tile after a ball", {{{0, 0}, 0}, {{0, 1}, 9}}, {{0, 0}}, {0, 1}, true},
        {"same grade", {{{0, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 2}}, {{0, 0}, {0, 1}}, {1, 1}, true},
        {"one above", {{{0, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 3}}, {{0, 0}, {0, 1}}, {1, 1}, true},
        {"two above", {{{0, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 4}}, {{0, 0}, {0, 1}}, {1, 1}, false},
        {"one below", {{{0, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 1}}, {{0, 0}, {0, 1}}, {1, 1}, false},
        {"after a ball: its tile", {{{0, 0}, 3}, {{0, 1}, 0}, {{1, 1}, 3}}, {{0, 0}, {0, 1}}, {1, 1}, true},
        {"after a ball: one above", {{{0, 0}, 3}, {{0, 1}, 0}, {{1, 2}, 4}}, {{0, 0}, {0, 1}}, {1, 2}, true},
        {"after a ball: two above", {{{0, 0}, 3}, {{0, 1}, 0}, {{1, 1}, 5}}, {{0, 0}, {0, 1}}, {1, 1}, false},
        {"ball after a ball", {{{0, 0}, 3}, {{0, 1}, 0}, {{1, 1}, 0}}, {{0, 0}, {0, 1}}, {1, 1}, false},
        {"a second ball", {{{0, 0}, 0}, {{0, 1}, 3}, {{1, 1}, 0}}, {{0, 0}, {0, 1}}, {1, 1}, false},
        {"first ball leads on", {{{0, 0}, 0}, {{0, 1}, 3}, {{1, 1}, 4}}, {{0, 0}, {0, 1}}, {1, 1}, true},
        {"cell already in chain",
         {{{0, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 2}},
         {{0, 0}, {0, 1}, {1, 1}},
         {0, 0},
         false},
        {"the last cell itself", {{{0, 0}, 2}, {{0, 1}, 2}}, {{0, 0}, {0, 1}}, {0, 1}, false},
        {"off the board", {{{0, 0}, 2}}, {{0, 0}}, {-1, 0}, false},
        {"off the top", {{{0, 4}, 6}}, {{0, 4}}, {0, 5}, false},
    };
    for (const Case& c : cases) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                // Wipes the grades and balls of the previous case, as the tiles are shared by all
                // cases.
                Put({x, y}, 6);
            }
        }
        for (const auto& [cell, grade] : c.grades) {
            Put(cell, grade);
        }
        EXPECT_EQ(stage->CanConnect(c.chain, c.end), c.admitted) << c.what;
    }
}

TEST_F(BoardRules, HintSearch) {
    struct Case {
        const char* board;
        std::vector<Vector2Int> hint;
    };
    // The order of the cells in a hint matters as well. The first and last boards also hold long
    // runs of sixes or nines, and the expected hints show that the search begins at (0, 0) and
    // keeps the chain it finds there.
    const std::vector<Case> cases = {
        {"6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 2 2 2 2 2",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        // Neighbours always differ by two or more: no chain at all.
        {"1 3 1 3 1 / 5 7 5 7 5 / 1 3 1 3 1 / 5 7 5 7 5 / 1 3 1 3 1", {}},
        // Four equal tiles are not enough.
        {"1 3 1 3 1 / 5 7 5 7 5 / 1 3 1 3 1 / 5 7 5 7 5 / 2 2 2 2 9", {}},
        // Up first, then on from the newest cell: (0,0) (0,1) (0,2), then (1,2)... right-down to (1,1).
        {"9 9 9 9 9 / 9 9 9 9 9 / 4 4 9 9 9 / 4 4 9 9 9 / 4 9 9 9 9",
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<Controller::Level::NodeDb> cells = ParseBoard(c.board);
        for (int i = 0; i < 25; ++i) {
            // Cell i is column i % 5 in row i / 5, matching ParseBoard. Only the grade changes, so
            // all tiles stay the normal ones from SetUp.
            nodes->Tile(i % 5, i / 5)->p = cells[static_cast<size_t>(i)].P;
        }
        EXPECT_EQ(stage->GetHitCrood(), c.hint) << c.board;
    }
}

TEST_F(BoardRules, RefillTakesTheFirstNeighbourInOneToSixElseDraws) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vector2Int, int>> matrix;
        Vector2Int cell;
        // Read it by its effect: true makes RandomValue look at the neighbours first, false goes
        // straight to the draw.
        bool noConnect;
        int grade;  // 0: drawn
    };
    // Neighbours are tried up, down, left, right and then diagonally, and the first grade from 1
    // to 6 wins. In the first case the 7 above is passed over and the 4 below is taken; in "up
    // first" the 3 above wins over the 4 below. An empty neighbour has the value 0 and so falls
    // outside the range.
    const std::vector<Case> cases = {
        {"up 7, down 4", {{{2, 3}, 7}, {{2, 1}, 4}}, {2, 2}, true, 4},
        {"up first", {{{2, 3}, 3}, {{2, 1}, 4}}, {2, 2}, true, 3},
        {"left before right", {{{2, 3}, 9}, {{2, 1}, 9}, {{1, 2}, 2}, {{3, 2}, 5}}, {2, 2}, true, 2},
        {"diagonal last", {{{0, 1}, 9}, {{1, 0}, 8}, {{1, 1}, 6}}, {0, 0}, true, 6},
        {"empty neighbours never count", {{{0, 1}, 0}, {{1, 0}, 0}, {{1, 1}, 0}}, {0, 0}, true, 0},
        {"all above six", {{{0, 1}, 7}, {{1, 0}, 8}, {{1, 1}, 9}}, {0, 0}, true, 0},
        {"asked not to look", {{{0, 1}, 3}}, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                // The filler 9 is above six, so a neighbour that a case does not list can never
                // supply the grade.
                nodes->SetValue(x, y, 9, ENodeState::ENormal);
            }
        }
        for (const auto& [cell, grade] : c.matrix) {
            nodes->SetValue(cell, grade, ENodeState::ENormal);
        }
        // The counter runs on across the cases, so each one compares with its own starting value.
        const int draws = level->draws;
        if (c.grade == 0) {
            random->PushInt(147);  // the weighted draw's last bucket: grade 6
        }
        const int got = stage->RandomValue(c.cell.x, c.cell.y, c.noConnect);
        EXPECT_EQ(level->draws, draws + (c.grade == 0 ? 1 : 0)) << c.what;
        EXPECT_EQ(got, c.grade == 0 ? 6 : c.grade) << c.what;
        // The scripted number was used up, which shows that the drawn grade came from it; a number
        // left over would also disturb the next case.
        EXPECT_EQ(random->Pending(), 0u) << c.what;
    }
}

TEST_F(BoardRules, MinAndMaxReadTheTilesAndSkipBalls) {
    Put({0, 0}, 0);
    Put({1, 0}, 2);
    Put({2, 0}, 9);
    // The ball at (0, 0) carries grade 5 and is passed over, so the 2 and the 9 among the sixes
    // decide.
    EXPECT_EQ(stage->GetMinValue(), 2);
    EXPECT_EQ(stage->GetMaxValue(), 9);
    EXPECT_EQ(stage->GetMinNode().size(), 1u);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            Put({x, y}, 0);
        }
    }
    // With balls alone there is nothing to compare and the answers are 11 and 0, a minimum above
    // the maximum; a caller has to expect that as well as the empty node list.
    EXPECT_EQ(stage->GetMinValue(), 11);
    EXPECT_EQ(stage->GetMaxValue(), 0);
    EXPECT_TRUE(stage->GetMinNode().empty());
}

TEST_F(BoardRules, ViewBoundsAndGreyForNoTile) {
    // Five rows of 1.8 make 9 units, so the middle is 4.5 and the height 9 + 1 = 10. Start has
    // already handed these bounds to the camera and the resolution.
    EXPECT_FLOAT_EQ(camera->bounds.center.x, 4.5f);
    EXPECT_FLOAT_EQ(camera->bounds.center.y, 4.5f);
    EXPECT_FLOAT_EQ(resolution->bounds.size.y, 10.f);
    // Rows come first: seven rows by five columns. The height becomes 7 * 1.8 + 1 = 13.6 with its
    // middle at 6.3, while the width stays 10.
    stage->LoadData(7, 5, {});
    const Bounds view = stage->GetView();
    EXPECT_FLOAT_EQ(view.center.x, 4.5f);
    EXPECT_FLOAT_EQ(view.center.y, 6.3f);
    EXPECT_FLOAT_EQ(view.size.x, 10.f);
    EXPECT_FLOAT_EQ(view.size.y, 13.6f);
    const Core::Color grey = stage->GetColor({9, 9});
    EXPECT_FLOAT_EQ(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(grey.a, 1.f);
    // One column past the edge gives null and a negative one gives 0, so a caller may probe beyond
    // the board without a range check.
    EXPECT_EQ(stage->GetNode(Vector2Int{5, 0}), nullptr);
    EXPECT_EQ(stage->GetValue(Vector2Int{-1, 0}), 0);
}

TEST_F(BoardRules, SaveWritesTheMatrixAndKeepsBallsAsNormalTiles) {
    nodes->Tile(1, 0)->kind = ENodeState::EPPBall;  // a ball changes the tile only
    // Value 0 marks the cell as empty in the matrix; it is saved as grade 0 and the list keeps its
    // full 25 entries.
    nodes->SetValue(2, 0, 0, ENodeState::ENormal);
    stage->SaveMatrix();
    ASSERT_EQ(level->board->size(), 25u);
    // The saved kind is 0 although the tile is a ball by now, because the save takes it from the
    // matrix; the grade 6 is kept too.
    EXPECT_EQ((*level->board)[1].ENodeState, 0);
    EXPECT_EQ((*level->board)[1].P, 6);
    EXPECT_EQ((*level->board)[2].P, 0);
}

}  // namespace
}  // namespace BoardTest
