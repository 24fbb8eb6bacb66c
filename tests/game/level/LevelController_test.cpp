/*
 * Exercises LevelController against a real PersistManager whose files go to a temporary directory
 * made for each test. A test seeds the record on disk or lets the controller create one, then
 * compares score, multiplier and board with the file or with what a later controller loads. Grades
 * are drawn from a process-wide rule source, which some tests replace with a scripted one. That
 * source and the data path are shared state, so the fixture resets both when a test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/persist/PersistManager.h"
#include "game/level/LevelController.h"
#include "game/view/AdapScreenHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/io/Files.h"

namespace {

using Game::Controller::ENodeState;
using Game::Controller::Level::LevelController;
using Game::Controller::Level::LevelEntity;
using Game::Controller::Level::NodeDb;

// Leading bytes the record file is expected to carry; WriteRecord adds them, so hand-written
// records look like those the controller saves.
const std::string kBom = "\xEF\xBB\xBF";

// The path is switched before persist_ is created, and each test gets its own directory, so no
// record carries over between tests.
class LevelControllerTest : public ::testing::Test {
protected:
    LevelControllerTest() {
        // mkdtemp fills in the X characters in place, so the string must be writable and dir_ is
        // taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "tilechain-level-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        dir_ = pattern;
        oldPersistent_ = Io::AppPaths::persistentDataPath();
        Io::AppPaths::SetPersistentDataPath(dir_);
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
    }
    ~LevelControllerTest() override {
        // A scripted source left installed would answer draws in the next test of the same
        // process.
        Core::Randoms::SetRules(nullptr);
        Io::AppPaths::SetPersistentDataPath(oldPersistent_);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path RecordPath() const { return dir_ / "LevelEntity"; }
    // A failed read yields a marker text, so a comparison fails with a readable message instead of
    // ending the test.
    std::string RecordText() const {
        Core::Result<std::string> r = Io::Files::Read(RecordPath());
        return r.value_or("<missing>");
    }
    void WriteRecord(const std::string& json) const {
        ASSERT_TRUE(Io::Files::WriteAtomic(RecordPath(), kBom + json).ok());
    }
    // Controllers made in one test share persist_, so a second call stands for a restart of the
    // game.
    std::unique_ptr<LevelController> Make() { return std::make_unique<LevelController>(persist_, nullptr); }
    static int Cells() { return Game::AdapScreenHelper::Row() * 5; }

    std::filesystem::path dir_;
    std::filesystem::path oldPersistent_;
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_;
};

TEST_F(LevelControllerTest, GradeBucketsFollowTheWeights) {
    auto level = Make();
    struct Bucket {
        int first;
        int last;
        int grade;
    };
    // Odds 2, 5, 10, 30, 50, 50 in 147.
    constexpr Bucket kBuckets[] = {{1, 2, 1}, {3, 7, 2}, {8, 17, 3}, {18, 47, 4}, {48, 97, 5}, {98, 147, 6}};
    // Each bucket starts one past the running sum of the odds before it: 2, 7, 17, 47, 97, so
    // grade 3 covers 8 to 17.
    for (const Bucket& b : kBuckets) {
        for (int d = b.first; d <= b.last; ++d) {
            EXPECT_EQ(level->GradeOf(d), b.grade) << "d = " << d;
        }
    }
}

TEST_F(LevelControllerTest, DrawAsksTheRuleSourceForOneTo147) {
    auto level = Make();
    auto scripted = std::make_shared<Core::ScriptedRandom>();
    // These sit on bucket edges: 2 ends grade 1, 3 opens grade 2 and 147 ends grade 6.
    scripted->PushInt(2).PushInt(3).PushInt(147);
    Core::Randoms::SetRules(scripted);
    EXPECT_EQ(level->RanNodeGrade(), 1);
    EXPECT_EQ(level->RanNodeGrade(), 2);
    EXPECT_EQ(level->RanNodeGrade(), 6);
    // Bounds passed to the source: an unscripted draw answers its low bound, which must be 1.
    EXPECT_EQ(level->RanNodeGrade(), 1);
    EXPECT_EQ(scripted->Unscripted(), 1);
}

TEST_F(LevelControllerTest, FirstBootWritesAFreshRecordWithoutBoard) {
    auto level = Make();
    // Building the controller already saved this; the board stays null until GetData is first
    // called.
    EXPECT_EQ(RecordText(), kBom +
                                R"({"Score":0.0,"Multiple":1,"NodeDbData":null,"ShufflePropCount":0,)"
                                R"("FilterPropCount":0,"DoublePropCount":0,"MultiplePropCount":0,"Id":0})");
    EXPECT_EQ(level->Score(), 0);
    EXPECT_EQ(level->Multiple(), 1);

    auto board = level->GetData();
    ASSERT_EQ(static_cast<int>(board->size()), Cells());
    for (const NodeDb& cell : *board) {
        EXPECT_GE(cell.P, 1);
        EXPECT_LE(cell.P, 6);
        EXPECT_EQ(cell.ENodeState, 0);
    }
    // The board is saved and the same array is handed out again.
    auto reloaded = persist_->Load<LevelEntity>(LevelController::Identifier);
    ASSERT_TRUE(reloaded && reloaded->NodeDbData);
    EXPECT_EQ(reloaded->NodeDbData->size(), board->size());
    // Shared pointers compare by address, so this demands the same array and not merely equal
    // cells.
    EXPECT_EQ(level->GetData(), board);
}

TEST_F(LevelControllerTest, EmptyCellsAreRefilledAndBallsKept) {
    const int n = Cells();
    std::string cells;
    for (int i = 0; i < n; ++i) {
        // Index 1: an empty PayPal cell; index 2: an Amazon ball; index 3: a negative grade.
        const int p = (i == 1) ? 0 : (i == 3 ? -1 : 4);
        const int kind = (i == 1) ? 1 : (i == 2 ? 2 : 0);
        cells += (i ? "," : "") + std::string(R"({"P":)") + std::to_string(p) + R"(,"ENodeState":)" +
                 std::to_string(kind) + "}";
    }
    WriteRecord(R"({"Score":12,"Multiple":2,"NodeDbData":[)" + cells + R"(],"Id":0})");
    auto scripted = std::make_shared<Core::ScriptedRandom>();
    // Taken in index order, by cell 1 and then by cell 3.
    scripted->PushInt(10).PushInt(100);  // grades 3 and 6
    Core::Randoms::SetRules(scripted);

    auto level = Make();
    EXPECT_EQ(level->Score(), 12);
    auto board = level->GetData();
    ASSERT_EQ(static_cast<int>(board->size()), n);
    EXPECT_EQ((*board)[1].P, 3);
    EXPECT_EQ((*board)[1].State(), ENodeState::EPPBall);
    EXPECT_EQ((*board)[2].P, 4);
    EXPECT_EQ((*board)[2].State(), ENodeState::EAMBall);
    EXPECT_EQ((*board)[3].P, 6);
    // Nothing left over and nothing beyond the script means exactly two draws, so cells with a
    // positive grade cost none.
    EXPECT_EQ(scripted->Pending(), 0u);
    EXPECT_EQ(scripted->Unscripted(), 0);
}

TEST_F(LevelControllerTest, ShortStoredBoardIsCompletedAfterItsCells) {
    // A board of five rows stored on a smaller screen.
    std::string cells;
    // Grades cycle from 1 to 6 by index (cell 7 holds 2), so a shifted or overwritten cell shows
    // up.
    for (int i = 0; i < 25; ++i) {
        cells += (i ? "," : "") + std::string(R"({"P":)") + std::to_string(i % 6 + 1) + R"(,"ENodeState":0})";
    }
    WriteRecord(R"({"Score":0,"Multiple":1,"NodeDbData":[)" + cells + R"(],"Id":0})");
    auto level = Make();
    auto board = level->GetData();
    ASSERT_EQ(static_cast<int>(board->size()), Cells());
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ((*board)[static_cast<size_t>(i)].P, i % 6 + 1) << i;
    }
    for (int i = 25; i < Cells(); ++i) {
        EXPECT_GE((*board)[static_cast<size_t>(i)].P, 1) << i;
        EXPECT_EQ((*board)[static_cast<size_t>(i)].ENodeState, 0) << i;
    }
    auto reloaded = persist_->Load<LevelEntity>(LevelController::Identifier);
    ASSERT_TRUE(reloaded && reloaded->NodeDbData);
    EXPECT_EQ(static_cast<int>(reloaded->NodeDbData->size()), Cells());
}

TEST_F(LevelControllerTest, UnreadableRecordIsReplacedByAFreshOne) {
    // Cut short, and a valid object with a misspelt member only: the score would go to 0 unseen.
    for (const char* text : {R"({"Score":"lots")", R"({"Scor":14752})"}) {
        // Drops the copy kept by the previous pass, so the one read below belongs to this text.
        std::filesystem::remove(dir_ / "LevelEntity.corrupt");
        WriteRecord(text);
        std::unique_ptr<LevelController> level;
        {
            // The capture covers construction only, since that is when the record is read; level
            // lives outside the block to be checked afterwards.
            Core::LogCapture capture;
            level = Make();
            EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "moved aside")) << text;
        }
        EXPECT_EQ(level->Score(), 0);
        EXPECT_EQ(level->Multiple(), 1);
        // The bad text is kept aside, and a loadable record stands in its place.
        Core::Result<std::string> aside = Io::Files::Read(dir_ / "LevelEntity.corrupt");
        EXPECT_EQ(aside.value_or("<missing>"), kBom + text) << text;
        auto stored = persist_->Load<LevelEntity>(LevelController::Identifier);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Multiple, 1);
        EXPECT_EQ(static_cast<int>(level->GetData()->size()), Cells());
    }
}

TEST_F(LevelControllerTest, ScoreAndMultiplierSurviveARestart) {
    {
        auto level = Make();
        level->LevelUpMultiple();
        level->LevelUpMultiple();
        level->AddScore(10);
        // Two level-ups take the multiplier from 1 to 3, and AddScore multiplies by it: 10 * 3 =
        // 30, and later 2 * 3 = 6.
        EXPECT_EQ(level->Score(), 30);
        level->GetData();
        level->ResetDate();  // score back to 0, multiplier kept
        level->AddScore(2);
    }
    auto again = Make();
    EXPECT_EQ(again->Multiple(), 3);
    EXPECT_EQ(again->Score(), 6);
}

TEST_F(LevelControllerTest, SaveMatrixKeepsTheGivenArray) {
    auto level = Make();
    // All cells have a positive grade, so the later GetData has nothing to refill and must return
    // them as saved.
    auto board =
        std::make_shared<LevelEntity::Board>(static_cast<size_t>(Cells()), NodeDb(2, ENodeState::ENormal));
    (*board)[0] = NodeDb(5, ENodeState::EPPBall);
    level->SaveMatrix(board);
    EXPECT_EQ(level->GetData(), board);
    auto again = Make();
    auto stored = again->GetData();
    EXPECT_EQ((*stored)[0].P, 5);
    EXPECT_EQ((*stored)[0].State(), ENodeState::EPPBall);
}

}  // namespace
