// One move through touches, commands and handlers on the virtual clock: merge, chain rewards, 2048,
// fall and refill, with the sounds, tasks and saves a move makes.

#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace BoardTest {
namespace {

using cfg::Game::TaskType;

class BoardMove : public BoardFixture {};

TEST_F(BoardMove, TwoTileChainMergesFallsAndRefillsFromItsNeighbour) {
    Start("6 2 4 3 5 / 2 5 3 4 1 / 4 1 5 6 2 / 5 6 2 1 3 / 3 3 1 2 4");
    audio->sounds.clear();

    Drag({{0, 0}, {1, 0}});
    ASSERT_TRUE(Settle());

    EXPECT_EQ(Board(), "6 2 4 3 5 / 6 5 3 4 1 / 2 1 5 6 2 / 4 6 2 1 3 / 5 4 1 2 4");
    EXPECT_EQ(Saved(), Board());
    EXPECT_EQ(level->score, 16);
    // The one refilled cell took the grade of the tile below it: no rule draw at all.
    EXPECT_EQ(level->draws, 0);
    EXPECT_EQ(random->Unscripted(), 0);
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"game_connect1", "game_connect2", "game_merge"}));
    EXPECT_EQ(task->calls, (std::vector<std::pair<TaskType, int>>{{TaskType::ClearBlock, 2}}));
    // Every cell holds exactly one tile again, each standing on its cell, and the lines are gone.
    EXPECT_EQ(nodes->Rented(), 25u);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_NE(nodes->Tile(x, y), nullptr);
            EXPECT_EQ(nodes->Tile(x, y)->P(), nodes->GetValue(x, y));
            EXPECT_EQ(stage->GetCrood(nodes->Tile(x, y)), (Vector2Int{x, y}));
        }
    }
    EXPECT_EQ(lines->Count(), 0);
    EXPECT_FALSE(stage->IsLock());
}

// Grades of the chain and the grade it makes.
TEST_F(BoardMove, MergeGradeIsTheLargestPowerNotAboveTheSum) {
    struct Case {
        double sum;
        int grade;
    };
    constexpr Case kCases[] = {{4, 2},  {6, 2},  {8, 3},     {16, 4},    {17, 4},
                               {31, 4}, {32, 5}, {2047, 10}, {2048, 11}, {4096, 11}};
    for (const Case& c : kCases) {
        EXPECT_EQ(StageMerge::MergeGrade(c.sum), c.grade) << c.sum;
    }
}

TEST_F(BoardMove, ChainOfGradesTwoTwoThreeMakesGradeFour) {
    Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 2 2 3 5 5");
    Drag({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(Settle());
    // (2, 0) holds the new 4; columns 0 and 1 fell by one and were refilled at the top.
    EXPECT_EQ(nodes->GetValue(2, 0), 4);
    EXPECT_EQ(nodes->GetValue(0, 0), 5);
    EXPECT_EQ(nodes->GetValue(1, 0), 5);
    EXPECT_EQ(level->score, 16);
}

TEST_F(BoardMove, ChainOfSixRemovesOneSmallestTileDrawnByTheRules) {
    // Three tiles of grade 1 off the chain, in scan order (4, 2), (1, 3), (3, 3); the draw picks index 1.
    Start("6 6 6 6 6 / 6 1 6 1 6 / 6 6 6 6 1 / 6 6 6 6 3 / 2 2 2 2 2");
    FakeTile* picked = nodes->Tile(1, 3);
    FakeTile* spared[] = {nodes->Tile(4, 2), nodes->Tile(3, 3)};
    random->PushInt(1);
    audio->sounds.clear();
    vibration->shots.clear();

    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}});
    ASSERT_TRUE(Settle());

    // Sum 5 * 4 + 8 = 28: grade 4.
    EXPECT_EQ(level->score, 28);
    EXPECT_EQ(picked->crashes, 1);
    for (FakeTile* t : spared) {
        EXPECT_EQ(t->crashes, 0);
        EXPECT_EQ(t->P(), 1);
    }
    EXPECT_EQ(effects->Played("levelUp"), 1);
    EXPECT_EQ(std::count(vibration->shots.begin(), vibration->shots.end(), 30), 1);
    // connect1..6, the merge, then the orb's sound timed to its flight.
    ASSERT_GE(audio->sounds.size(), 8u);
    EXPECT_EQ(audio->sounds[6].first, "game_merge");
    EXPECT_EQ(audio->sounds[7], (std::pair<std::string, int>{"level_up_fly", 666}));
    // Column 1 lost (1, 0) to the chain and (1, 3) to the reward: its top 6 fell by two rows.
    EXPECT_EQ(nodes->GetValue(1, 2), 6);
    EXPECT_EQ(nodes->Rented(), 25u);
    EXPECT_EQ(task->calls, (std::vector<std::pair<TaskType, int>>{{TaskType::ClearBlock, 6}}));
}

TEST_F(BoardMove, ChainOfEightUpgradesEverySmallestTileAndGradeElevenCrashesOut) {
    // 2 * 128 + 6 * 256 = 1792: the new tile is a 10, as is every tile off the chain, so all eighteen
    // go to 11 and crash out; the board is refilled whole.
    Start("10 10 10 10 10 / 10 10 10 10 10 / 10 10 10 10 10 / 10 10 8 8 8 / 7 7 8 8 8");
    vibration->shots.clear();
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}});
    ASSERT_TRUE(Settle());

    EXPECT_EQ(level->score, 1792);
    EXPECT_EQ(effects->Played("levelUp"), 18);
    const std::vector<std::string> names = audio->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "level_up_fly"), 18);
    EXPECT_EQ(std::count(vibration->shots.begin(), vibration->shots.end(), 30), 1);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_GE(nodes->GetValue(x, y), 1);
            EXPECT_LE(nodes->GetValue(x, y), 6);
        }
    }
    EXPECT_EQ(nodes->Rented(), 25u);
    EXPECT_EQ(Saved(), Board());
}

TEST_F(BoardMove, ChainOfEightUpgradesInTileAndMatrixAndLeavesBallsAlone) {
    Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 3 3 3 3 3 / 2 2 2 2 2");
    FakeTile* ball = nodes->Tile(2, 4);
    ball->kind = ENodeState::EPPBall;
    FakeTile* threes[] = {nodes->Tile(0, 1), nodes->Tile(1, 1)};
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}});
    ASSERT_TRUE(Settle());

    // Sum 20 + 24 = 44: grade 5 at (2, 1); the two 3s off the chain went to 4 and fell to row 0.
    EXPECT_EQ(level->score, 44);
    for (FakeTile* t : threes) {
        EXPECT_EQ(t->P(), 4);
    }
    EXPECT_EQ(nodes->GetValue(0, 0), 4);
    EXPECT_EQ(nodes->GetValue(1, 0), 4);
    EXPECT_EQ(ball->P(), 6);
    EXPECT_TRUE(ball->IsPP());
    EXPECT_EQ(stage->GetCrood(ball), (Vector2Int{2, 3}));  // (2, 0) emptied below it
    EXPECT_EQ(effects->Played("levelUp"), 2);
}

TEST_F(BoardMove, ChainReaching2048TakesThe2048Path) {
    Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 10 10 5 5 5");
    audio->sounds.clear();
    Drag({{0, 0}, {1, 0}});
    ASSERT_TRUE(Settle());

    EXPECT_EQ(level->score, 2048);
    EXPECT_EQ(effects->Played("max"), 1);
    EXPECT_EQ(effects->Played("maxValue"), 1);
    EXPECT_EQ(effects->Played("confetti"), 1);
    EXPECT_FLOAT_EQ(effects->confettiAt.x, 4.5f);
    EXPECT_FLOAT_EQ(effects->confettiAt.y, -1.1f);
    EXPECT_EQ(effects->Played("merge"), 0);  // the merge handler shows no new tile
    const std::vector<std::string> names = audio->Names();
    EXPECT_EQ(names,
              (std::vector<std::string>{"game_connect1", "game_connect2", "game_merge", "2048", "2048_cd"}));
    EXPECT_EQ(audio->sounds[3].second, 333);
    EXPECT_EQ(task->calls,
              (std::vector<std::pair<TaskType, int>>{{TaskType::ClearBlock, 2}, {TaskType::Merge2048, 1}}));
    // Both chain cells emptied: columns 0 and 1 fell and were refilled; no 11 stands anywhere.
    EXPECT_EQ(nodes->GetValue(0, 0), 5);
    EXPECT_EQ(nodes->GetValue(1, 0), 5);
    EXPECT_EQ(nodes->Rented(), 25u);
    // Every tile standing then swung once.
    int swung = 0;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            swung += nodes->Tile(x, y)->swings;
        }
    }
    EXPECT_EQ(swung, 24);  // the 2048 tile included
}

TEST_F(BoardMove, ColumnWithTwoGapsClosesThemInOrderAndRefillsTheTop) {
    using Matrix = StageFall::Matrix;
    Matrix m = StageFall::CreateMatrix(5, 6, {{0, 1}, {0, 3}});
    StageFall::MoveMatrix(m);
    const std::vector<Vector2Int> expected{
        {0, 0}, {0, 2}, {0, 4}, {0, 5}, StageConst::ErrorCoord, StageConst::ErrorCoord};
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(m.At(0, y), expected[static_cast<size_t>(y)]) << y;
    }
    EXPECT_EQ(m.At(1, 3), (Vector2Int{1, 3}));
}

}  // namespace
}  // namespace BoardTest
