// The moves of board_Move_test on the real tiles, link lines and effects: templates from the
// repository's assets, tweens and particle pools on the virtual clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

#include "BoardFixture.h"
#include "framework/persist/PersistManager.h"
#include "game/level/LevelController.h"
#include "game/view/AdapScreenHelper.h"
#include "platform/io/Files.h"
#include "platform/scene/Screen.h"
#include "platform/scene/SpriteRenderer.h"

namespace BoardTest {
namespace {

using cfg::Game::TaskType;

// The helpers read realNodes, which stays null until PreLoad has run inside Start, so a test has
// to call Start before it uses any of them.
class RealBoard : public BoardFixture {
protected:
    RealBoard() : BoardFixture(true) {}

    // A cell without a tile gives null, since a dynamic_cast of null is null; callers that
    // dereference the result have to check it first.
    Node* At(int x, int y) { return dynamic_cast<Node*>(realNodes->GetNode(x, y)); }
    // Counts in the value matrix, not on the tiles; ExpectSettledBoard is what ties the two
    // together.
    int Count(int grade) {
        int n = 0;
        for (int y = 0; y < row; ++y) {
            for (int x = 0; x < 5; ++x) {
                n += realNodes->GetValue(x, y) == grade ? 1 : 0;
            }
        }
        return n;
    }
    // Every cell holds one tile, with the matrix's grade, standing on its own cell, at rest.
    void ExpectSettledBoard() {
        // More rented tiles than cells would mean that a merged or crashed tile was never given
        // back to the pool, which a look at the cells alone would not show.
        EXPECT_EQ(realNodes->RentedCount(), row * 5);
        for (int y = 0; y < row; ++y) {
            for (int x = 0; x < 5; ++x) {
                Node* node = At(x, y);
                // ASSERT leaves this helper at the first empty cell, because the next lines
                // dereference the node; the calling test itself goes on.
                ASSERT_NE(node, nullptr) << x << "," << y;
                EXPECT_EQ(node->P(), realNodes->GetValue(x, y));
                EXPECT_EQ(stage->GetCrood(node), (Vector2Int{x, y}));
                EXPECT_EQ(node->State(), NState::None) << x << "," << y;
            }
        }
        EXPECT_EQ(realLines->Count(), 0);
    }
};

TEST_F(RealBoard, TwoTileChainMergesFallsAndRefillsFromItsNeighbour) {
    Start("6 2 4 3 5 / 2 5 3 4 1 / 4 1 5 6 2 / 5 6 2 1 3 / 3 3 1 2 4");
    // Drops whatever Start played, so that the exact list compared below holds the sounds of the
    // move alone.
    audio->sounds.clear();
    Drag({{0, 0}, {1, 0}});
    ASSERT_TRUE(Settle());
    // The two 3s merge into a 4 on the chain's last cell (1, 0). Column 0 loses its lowest tile,
    // so 5, 4, 2, 6 each drop one row, and the free top cell (0, 4) copies the 6 now below it.
    EXPECT_EQ(Board(), "6 2 4 3 5 / 6 5 3 4 1 / 2 1 5 6 2 / 4 6 2 1 3 / 5 4 1 2 4");
    EXPECT_EQ(Saved(), Board());
    // The score is the sum of 2^grade over the chain: 2^3 + 2^3 = 16.
    EXPECT_EQ(level->score, 16);
    EXPECT_EQ(level->draws, 0);
    EXPECT_EQ(random->Unscripted(), 0);
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"game_connect1", "game_connect2", "game_merge"}));
    EXPECT_EQ(task->calls, (std::vector<std::pair<TaskType, int>>{{TaskType::ClearBlock, 2}}));
    EXPECT_EQ(At(1, 0)->Face()->sprite()->name(), "4");
    ExpectSettledBoard();
}

// The same move with the real level record: what a relaunch would read from "LevelEntity".
TEST_F(RealBoard, TheMoveIsInTheSavedLevelEntity) {
    // The size has to be set before the first use of Row(), which keeps its first answer for the
    // whole process; if an earlier test fixed another row count, this five-row board cannot be
    // used.
    Scene::Screen::SetSize(1200, 1920);  // 16:10, five rows (if nothing fixed the rows earlier)
    if (AdapScreenHelper::Row() != 5) {
        GTEST_SKIP() << "the screen adaptation was fixed at " << AdapScreenHelper::Row() << " rows earlier";
    }
    // mkdtemp needs the six X characters at the end and overwrites them in place, which is why the
    // pattern is a mutable string and is read as the directory only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tilechain-board-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path oldPath = Io::AppPaths::persistentDataPath();
    // Switched before the persist manager is built, so that its reads and writes go to the
    // temporary directory.
    Io::AppPaths::SetPersistentDataPath(dir);
    {
        auto persist = std::make_shared<Norvik::Extra::Persist::PersistManager>();
        auto record = std::make_shared<Controller::Level::LevelController>(persist, nullptr);
        // Start copies its text only into the fake level, so the real record has to be given the
        // same board separately.
        record->SaveMatrix(std::make_shared<Controller::Level::LevelEntity::Board>(
            ParseBoard("6 2 4 3 5 / 2 5 3 4 1 / 4 1 5 6 2 / 5 6 2 1 3 / 3 3 1 2 4")));
        // Rebound before Start, because Start resolves the controllers and they have to meet this
        // record instead of the fake.
        services.Instance<Controller::Level::ILevel>(record);
        Start("6 2 4 3 5 / 2 5 3 4 1 / 4 1 5 6 2 / 5 6 2 1 3 / 3 3 1 2 4");
        Drag({{0, 0}, {1, 0}});
        ASSERT_TRUE(Settle());

        Core::Result<std::string> text = Io::Files::Read(dir / "LevelEntity");
        ASSERT_TRUE(text.ok());
        const std::string bom = "\xEF\xBB\xBF";
        // The saved file starts with a UTF-8 byte order mark; the test insists on it and cuts off
        // its three bytes before parsing.
        ASSERT_EQ(text->rfind(bom, 0), 0u);
        const nlohmann::json json = nlohmann::json::parse(text->substr(bom.size()));
        EXPECT_EQ(json["Score"].get<double>(), 16);
        std::vector<Controller::Level::NodeDb> cells;
        for (const auto& cell : json["NodeDbData"]) {
            cells.push_back({cell["P"].get<int>(), static_cast<ENodeState>(cell["ENodeState"].get<int>())});
        }
        // FormatBoard indexes 25 cells without a check of its own, so the size is asserted first.
        ASSERT_EQ(cells.size(), 25u);
        EXPECT_EQ(FormatBoard(cells, 5), "6 2 4 3 5 / 6 5 3 4 1 / 2 1 5 6 2 / 4 6 2 1 3 / 5 4 1 2 4");
        EXPECT_EQ(random->Unscripted(), 0);  // the refill took its grade from a neighbour
    }
    Io::AppPaths::SetPersistentDataPath(oldPath);
    std::filesystem::remove_all(dir);
}

TEST_F(RealBoard, ChainOfSixRemovesOneSmallestTile) {
    Start("6 6 6 6 6 / 6 1 6 1 6 / 6 6 6 6 1 / 6 6 6 6 3 / 2 2 2 2 2");
    // Picks index 1 among the three grade-1 tiles, counted from the bottom row up and left to
    // right: (4, 2), (1, 3), (3, 3).
    random->PushInt(1);
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}});
    ASSERT_TRUE(Settle());
    // Five 2s and one 3 give 5 * 4 + 8 = 28. Had (1, 3) stayed, its 1 would have dropped one row
    // and (1, 2) would read 1 below.
    EXPECT_EQ(level->score, 28);
    EXPECT_EQ(nodes->rents, 0);               // the stand-in pool is not in play here
    EXPECT_EQ(realNodes->GetValue(1, 2), 6);  // (1, 3) was the one removed: column 1's top 6 fell two rows
    ExpectSettledBoard();
}

TEST_F(RealBoard, ChainOfEightUpgradesEverySmallestTileAndGradeElevenCrashesOut) {
    Start("10 10 10 10 10 / 10 10 10 10 10 / 10 10 10 10 10 / 10 10 8 8 8 / 7 7 8 8 8");
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}});
    ASSERT_TRUE(Settle());
    // Two 7s and six 8s: 2 * 128 + 6 * 256 = 1792.
    EXPECT_EQ(level->score, 1792);
    EXPECT_EQ(Count(10) + Count(11), 0);
    const std::vector<std::string> names = audio->Names();
    // The chain empties seven of its eight cells, which leaves 25 - 7 = 18 tiles: the 17 tens of
    // the start and the merged tile. Each of them flies once, before any refill joins the board.
    EXPECT_EQ(std::count(names.begin(), names.end(), "level_up_fly"), 18);
    ExpectSettledBoard();
}

TEST_F(RealBoard, ChainReaching2048TakesThe2048Path) {
    Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 10 10 5 5 5");
    Drag({{0, 0}, {1, 0}});
    ASSERT_TRUE(Settle());
    // Two tiles of grade 10 add up to 1024 + 1024 = 2048, which is grade 11; no such tile may stay
    // on the board.
    EXPECT_EQ(level->score, 2048);
    EXPECT_EQ(Count(11), 0);
    EXPECT_EQ(task->calls,
              (std::vector<std::pair<TaskType, int>>{{TaskType::ClearBlock, 2}, {TaskType::Merge2048, 1}}));
    EXPECT_EQ(realEffects->BoomPool()->Count(), 1);  // the nova was made for it and is back
    ExpectSettledBoard();
}

TEST_F(RealBoard, HintPulsesAfterFiveSecondsAndStopsWithTheNextCommand) {
    Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 2 2 2 2 2");
    // Just past the five seconds, on the virtual clock, so the test does not wait in real time.
    loop.Advance(5100);
    EXPECT_EQ(realEffects->HitCount(), 5);
    for (int x = 0; x < 5; ++x) {
        EXPECT_TRUE(NodeExtend::Equal(At(x, 0)->State(), NState::Hit));
    }
    Press({4, 4});
    EXPECT_EQ(realEffects->HitCount(), 0);
    EXPECT_FALSE(NodeExtend::Equal(At(0, 0)->State(), NState::Hit));
    Release();
}

}  // namespace
}  // namespace BoardTest
