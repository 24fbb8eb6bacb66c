/*
 * Tests the tile pool and the board matrix that NodeController keeps side by side. Renting takes
 * an idle tile, shows it at a position and writes its grade, kind and instance ID into a cell;
 * returning resets the tile and clears the cell. In between, matrix calls move or change cell
 * entries, while the tile keeps its own grade and position until something animates it. PreLoad
 * has to run before a cell is read, because it sets up the matrix, and after Dispose no tile is
 * handed out.
 */
#include "game/node/NodeController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/consts/StageConst.h"
#include "game/level/NodeDb.h"
#include "NodeFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/SortingGroup.h"
#include "platform/scene/Transform.h"

namespace {

using Core::Vector2Int;
using Game::ENodeState;
using Game::StageConst;
using nodes_test::BoardFixture;
using nodes_test::FaceName;
using nodes_test::RunTask;

class NodeControllerTest : public BoardFixture {};

int ActiveChildren(Scene::GameObject& root) {
    int active = 0;
    for (int i = 0; i < root.transform().childCount(); ++i) {
        active += root.transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    }
    return active;
}

TEST_F(NodeControllerTest, PreloadsIdleTilesUnderAKeptRootAtMostFiveAFrame) {
    // Built here and not through MakePool, which would run the preload to its end and hide the
    // growth from frame to frame.
    Game::NodeController nodes(vfs, atlas);
    Scene::GameObject* root = nodes.Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "[Node]");
    EXPECT_TRUE(root->dontDestroyOnLoad());

    Async::Task<> preload = Async::Start(nodes.PreLoad(35, 5, 5, 7));
    std::vector<int> counts;
    // The limit of 50 samples ends the loop if the preload never finishes. Sampling before each
    // frame also records the tiles made when the task was started.
    while (!preload.IsDone() && counts.size() < 50) {
        counts.push_back(nodes.IdleCount());
        loop.RunFrame();
    }
    preload.Result();
    // Starting from 0 holds the first sample to the limit of five as well.
    int last = 0;
    for (int c : counts) {
        EXPECT_LE(c - last, 5);
        last = c;
    }
    EXPECT_EQ(nodes.IdleCount(), 35);
    EXPECT_EQ(root->transform().childCount(), 35);
    EXPECT_EQ(ActiveChildren(*root), 0);
    // Every cell of the 5 x 7 matrix starts empty.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_TRUE(nodes.IsEmpty(x, y));
            EXPECT_EQ(nodes.GetValue(x, y), 0);
        }
    }
}

TEST_F(NodeControllerTest, RentWritesTheCellAndShowsTheFaceOfGradeOrBall) {
    struct Case {
        int p;
        ENodeState kind;
        const char* face;
        bool universal;
        double score;
    };
    // The score is 2 to the power of the grade, for balls too: 5 gives 32 and 11 gives 2048. The
    // kind picks the face first, so a ball of grade 5 shows "pp" and not "5".
    const Case cases[] = {
        {1, ENodeState::ENormal, "1", false, 2},      {7, ENodeState::ENormal, "7", false, 128},
        {11, ENodeState::ENormal, "11", false, 2048}, {5, ENodeState::EPPBall, "pp", true, 32},
        {9, ENodeState::EAMBall, "am", true, 512},
    };
    MakePool();
    int x = 0;
    for (const Case& c : cases) {
        Game::Node& node = Rent(c.p, c.kind, x, 3);
        SCOPED_TRACE(c.face);
        const Game::NodeData cell = pool->GetNodeData(x, 3);
        EXPECT_EQ(cell.P, c.p);
        EXPECT_EQ(cell.NodeState, c.kind);
        EXPECT_EQ(cell.InstanceID, node.GetInstanceID());
        // 0 is the ID of an empty cell, so a rented tile must have another.
        EXPECT_NE(cell.InstanceID, 0);
        EXPECT_EQ(node.P(), c.p);
        EXPECT_EQ(node.NodeState(), c.kind);
        EXPECT_EQ(FaceName(node), c.face);
        EXPECT_EQ(node.IsUnivesal(), c.universal);
        EXPECT_EQ(node.IsPP(), c.kind == ENodeState::EPPBall);
        EXPECT_EQ(node.IsAm(), c.kind == ENodeState::EAMBall);
        EXPECT_DOUBLE_EQ(node.Score(), c.score);
        EXPECT_TRUE(node.gameObject().activeInHierarchy());
        nodes_test::ExpectNear(node.Position(), StageConst::GetPosition(x, 3));
        EXPECT_EQ(pool->GetNode(x, 3), &node);
        EXPECT_EQ(pool->GetCoord(node.GetInstanceID()), (Vector2Int{x, 3}));
        ++x;
    }
    EXPECT_EQ(pool->RentedCount(), 5);
    EXPECT_EQ(pool->IdleCount(), 30);
}

TEST_F(NodeControllerTest, ReturnClearsTheCellAndResetsTheTileForItsNextRent) {
    // With one tile in the pool, the rent at the end must reuse this one.
    MakePool(1);
    Game::Node& node = Rent(4, ENodeState::EPPBall, 2, 2);
    const int32_t id = node.GetInstanceID();
    // Two running tweens and a turned tile give the return something to undo.
    node.DoSelectTween(550);
    node.DoSelectWrongTween(333);
    loop.Advance(200);
    node.transform().SetLocalEulerAngles({0, 0, 30});
    ASSERT_NE(node.State(), Game::NState::None);

    pool->ReturnNode(Vector2Int{2, 2}, &node);
    const Game::NodeData cell = pool->GetNodeData(2, 2);
    EXPECT_EQ(cell.P, 0);
    EXPECT_EQ(cell.NodeState, ENodeState::ENormal);
    EXPECT_EQ(cell.InstanceID, 0);
    EXPECT_TRUE(pool->IsEmpty(2, 2));
    EXPECT_EQ(pool->GetNode(2, 2), nullptr);
    // The lookup from ID to cell forgets the tile, although the tile keeps its ID for the next
    // rent.
    EXPECT_EQ(pool->GetCoord(id), StageConst::ErrorCoord);
    EXPECT_FALSE(node.gameObject().activeSelf());
    EXPECT_EQ(node.State(), Game::NState::None);
    EXPECT_EQ(node.NodeState(), ENodeState::ENormal);
    EXPECT_EQ(node.P(), 4);  // grade and face stay until the next rent
    EXPECT_EQ(FaceName(node), "pp");
    nodes_test::ExpectNear(node.transform().localPosition(), {0, 0, 0});
    nodes_test::ExpectNear(node.transform().localScale(), {1, 1, 1});
    nodes_test::ExpectNear(node.transform().localEulerAngles(), {0, 0, 0});
    EXPECT_FLOAT_EQ(node.Outline()->color().a, 0.f);
    EXPECT_EQ(node.SortingOrder(), 5);

    // The tweens died with the return: nothing moves the idle tile.
    loop.Advance(600);
    nodes_test::ExpectNear(node.transform().localScale(), {1, 1, 1});
    EXPECT_FLOAT_EQ(node.Outline()->color().a, 0.f);

    Game::Node& again = Rent(2, ENodeState::ENormal, 0, 0);
    EXPECT_EQ(&again, &node);
    EXPECT_EQ(FaceName(again), "2");
    EXPECT_EQ(pool->GetCoord(id), (Vector2Int{0, 0}));
}

TEST_F(NodeControllerTest, ASecondReturnOfOneTileLeavesTheTileNowInItsCellAlone) {
    MakePool(2);
    Game::Node& first = Rent(3, ENodeState::ENormal, 1, 1);
    pool->ReturnNode(1, 1, &first);
    Game::Node& second = Rent(5, ENodeState::ENormal, 1, 1);
    // The rest depends on the pool handing out its other tile here, so the test stops if it did
    // not.
    ASSERT_NE(&second, &first);

    Core::LogCapture log;
    // By now first is idle and cell (1, 1) belongs to second. The return has to be refused because
    // of the tile passed, since the cell it names is occupied.
    pool->ReturnNode(1, 1, &first);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "not on the board"));
    EXPECT_EQ(pool->GetNode(1, 1), &second);
    EXPECT_EQ(pool->GetValue(1, 1), 5);
    EXPECT_TRUE(second.gameObject().activeSelf());
    // A second return that was accepted would make this 2.
    EXPECT_EQ(pool->IdleCount(), 1);
}

TEST_F(NodeControllerTest, ACellIsEmptyOnlyOnceItsTileIsReturned) {
    MakePool();
    Game::Node& node = Rent(6, ENodeState::ENormal, 3, 4);
    // Grade 0 does not empty a cell: the tile's ID stays in it, and IsEmpty follows the tile, not
    // the grade.
    pool->SetValue(Vector2Int{3, 4}, 0, ENodeState::EAMBall);
    EXPECT_FALSE(pool->IsEmpty(Vector2Int{3, 4}));
    EXPECT_EQ(pool->GetValue(3, 4), 0);
    EXPECT_EQ(pool->GetNodeData(3, 4).NodeState, ENodeState::EAMBall);
    EXPECT_EQ(node.P(), 6);  // the matrix never changes the tile
    EXPECT_EQ(node.NodeState(), ENodeState::ENormal);
    pool->ReturnNode(3, 4, &node);
    EXPECT_TRUE(pool->IsEmpty(3, 4));
}

TEST_F(NodeControllerTest, MatrixWritesMoveGradesAndTileReferencesBetweenCells) {
    MakePool();
    Game::Node& a = Rent(2, ENodeState::ENormal, 1, 5);
    Game::Node& b = Rent(8, ENodeState::EPPBall, 4, 0);

    // The entry moves from (1, 5) to (1, 0) together with its ID, leaving the source cell empty.
    pool->FallNode(1, 5, 1, 0);
    EXPECT_TRUE(pool->IsEmpty(1, 5));
    EXPECT_EQ(pool->GetNodeData(1, 5).P, 0);
    EXPECT_EQ(pool->GetNode(1, 0), &a);
    EXPECT_EQ(pool->GetValue(Vector2Int{1, 0}), 2);
    EXPECT_EQ(pool->GetCoord(a.GetInstanceID()), (Vector2Int{1, 0}));
    nodes_test::ExpectNear(a.Position(), StageConst::GetPosition(1, 5));  // the board animates it

    // By now a is in (1, 0) and b in (4, 0); grade, kind and ID change places together.
    pool->SwapNode(1, 0, 4, 0);
    EXPECT_EQ(pool->GetNode(1, 0), &b);
    EXPECT_EQ(pool->GetNode(4, 0), &a);
    EXPECT_EQ(pool->GetNodeData(1, 0).NodeState, ENodeState::EPPBall);

    // The cell becomes 2 + 3 = 5, while the tile itself still says 2.
    pool->AddValue(4, 0, 3);
    EXPECT_TRUE(pool->Equal(4, 0, 5));
    EXPECT_EQ(a.P(), 2);
    // Sets grade and kind but leaves the tile reference in place.
    pool->SetValue(4, 0, 9, ENodeState::EAMBall);
    EXPECT_EQ(pool->GetNodeData(4, 0).InstanceID, a.GetInstanceID());
}

TEST_F(NodeControllerTest, ResetTakesTheStoredCellAndTurnsTheFaceAtHalfTime) {
    MakePool();
    Game::Node& node = Rent(3, ENodeState::EPPBall, 0, 6);
    // The cell changes at once. The tile follows in its 330 ms turn, whose half lies at 165 ms,
    // between the two checks at 100 and 200 ms.
    pool->ResetNode(Game::Controller::Level::NodeDb(7, ENodeState::ENormal), 0, 6);
    EXPECT_EQ(pool->GetValue(0, 6), 7);
    EXPECT_EQ(pool->GetNodeData(0, 6).NodeState, ENodeState::ENormal);
    EXPECT_EQ(node.P(), 3);
    loop.Advance(100);
    EXPECT_EQ(FaceName(node), "pp");
    loop.Advance(100);
    EXPECT_EQ(node.P(), 7);
    EXPECT_EQ(FaceName(node), "7");
    EXPECT_EQ(node.NodeState(), ENodeState::EPPBall);  // the tile keeps its own kind
}

TEST_F(NodeControllerTest, MisuseIsRefusedWithoutTouchingTheMatrix) {
    MakePool();
    Core::LogCapture log;
    // An unknown ID and the 0 of empty cells both give the error coordinate, not an exception.
    EXPECT_EQ(pool->GetCoord(0), StageConst::ErrorCoord);
    EXPECT_EQ(pool->GetCoord(123456789), StageConst::ErrorCoord);

    pool->ResetNode(Game::Controller::Level::NodeDb(4, ENodeState::ENormal), 2, 2);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "holds no tile"));
    EXPECT_EQ(pool->GetValue(2, 2), 0);

    pool->ReturnNode(2, 2, nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "without a tile"));

    // Valid cells are x 0 to 4 and y 0 to 6; each entry breaks one of the four bounds.
    const Vector2Int outside[] = {{-1, 0}, {5, 0}, {0, 7}, {0, -1}};
    for (Vector2Int c : outside) {
        EXPECT_THROW(pool->GetValue(c), std::out_of_range) << c.x << "," << c.y;
        EXPECT_THROW(pool->IsEmpty(c), std::out_of_range);
    }
}

TEST_F(NodeControllerTest, RentingAfterDisposalGivesNoTileAndKeepsTheCell) {
    Game::NodeController nodes(vfs, atlas);
    Core::LogCapture log;
    EXPECT_THROW(nodes.GetValue(0, 0), std::out_of_range);  // no matrix before PreLoad
    // A count of 0 creates the matrix without any tile, so the reads after Dispose still have
    // cells to look at.
    RunTask(loop, nodes.PreLoad(0, 5, 5, 7));
    nodes.Dispose();
    EXPECT_EQ(nodes.RentNode(3, ENodeState::ENormal, 0, 0, {0.9f, -0.6f}), nullptr);
    EXPECT_TRUE(nodes.IsEmpty(0, 0));
    EXPECT_EQ(nodes.GetValue(0, 0), 0);
}

TEST_F(NodeControllerTest, DisposalDestroysTheRootWithEveryTile) {
    MakePool(3);
    Game::Node& node = Rent(5, ENodeState::ENormal, 2, 3);
    Scene::ObjectRef tile(&node.gameObject());
    Scene::ObjectRef root(pool->Parent());
    pool->Dispose();
    // A repeated Dispose must do nothing.
    pool->Dispose();
    loop.RunFrame();
    EXPECT_FALSE(root.IsAlive());
    EXPECT_FALSE(tile.IsAlive());
    EXPECT_EQ(Scene::GameObject::Find("[Node]"), nullptr);
}

TEST_F(NodeControllerTest, TilesOnTheBoardSurviveTheSceneLoad) {
    MakePool(3);
    Game::Node& node = Rent(4, ENodeState::ENormal, 0, 0);
    Scene::ObjectRef tile(&node.gameObject());
    // This plain object is the control: it has to vanish, which shows that the load really cleared
    // the old scene.
    Scene::GameObject::Create("Menu");
    scene.RegisterScene("Game", [] {});
    EXPECT_TRUE(RunTask(loop, Scene::SceneManager::LoadScene("Game")));
    loop.RunFrame();
    EXPECT_EQ(Scene::GameObject::Find("Menu"), nullptr);
    EXPECT_TRUE(tile.IsAlive());
    EXPECT_EQ(pool->GetNode(0, 0), &node);
    EXPECT_EQ(pool->IdleCount(), 2);
}

TEST_F(NodeControllerTest, AMissingTemplateFailsThePreload) {
    // The directory is expected to hold no template, so loading fails inside the task and RunTask
    // rethrows the failure.
    auto empty =
        std::make_shared<App::VirtualFileSystem>(std::filesystem::temp_directory_path() / "no-assets-here");
    Game::NodeController nodes(empty, atlas);
    EXPECT_ANY_THROW(RunTask(loop, nodes.PreLoad(5, 5, 5, 7)));
}

}  // namespace
