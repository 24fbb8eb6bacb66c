// Touch polling and the chain under the pointer: commands per frame, the lock per reason, the connect
// handler's lines and sounds, wrong picks and taking back.

#include <gtest/gtest.h>

#include "stage/BoardFixture.h"

namespace BoardTest {
namespace {

// Records the touch commands it is given.
class RecordingCommand : public Controller::Command::ICommand {
public:
    // Position is read back from a Handler::TouchCommand built here, so the tests see the position
    // the command carries and not the raw argument.
    void AddTouchCommand(CState state, Vector3 position) override {
        states.push_back(state);
        positions.push_back(Handler::TouchCommand(state, position).Position);
    }
    void AddConnectCommand(CState, Vector2Int) override {}
    void AddMergeCommand(std::vector<Vector2Int>) override {}
    void AddShuffleCommand() override {}
    void AddFilterCommand(int) override {}
    void AddDoubleCommand() override {}
    void AddPostCommand(int, int, double, int, int) override {}
    void AddHitCommand() override {}
    void AddCrashNodeCommand(Vector2Int) override {}
    void AddBoomCommand(int, double, int, Vector2Int, std::vector<Vector2Int>, int, int) override {}
    void AddFallCommand(int, double, int, Vector2Int, std::vector<Vector2Int>, int, int) override {}
    void AddVEXACommand(int, double, int, int, int) override {}
    void Dispose() override {}
    std::vector<CState> states;
    std::vector<Vector3> positions;
};

class TouchPolling : public ::testing::Test {
protected:
    // Members are built in declaration order, whatever this list says: camera and command must
    // stay declared above touch, or touch would be given pointers that don't exist yet.
    // OnGameStart lifts the lock a new controller starts with; without it no press would reach the
    // recorder.
    TouchPolling() : scene(loop), touch(camera, command, nullptr) { touch.OnGameStart({}); }
    Loop::MainLoop loop{Loop::ClockMode::Virtual};
    Scene::SceneManager scene;
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<RecordingCommand> command = std::make_shared<RecordingCommand>();
    Controller::TouchController touch;
};

TEST_F(TouchPolling, PressHeldThreeFramesYieldsBeganMovedMovedMovedEnded) {
    Scene::Input::InjectPointerDown({100, 200});
    // The first frame after a press reports both Began and Moved, the next two one Moved each: 2 +
    // 1 + 1 = 4 commands before the release.
    loop.RunFrames(3);
    Scene::Input::InjectPointerUp({100, 200});
    loop.RunFrames(2);
    EXPECT_EQ(command->states,
              (std::vector<CState>{CState::BeganTouch, CState::MovedTouch, CState::MovedTouch,
                                   CState::MovedTouch, CState::EndedTouch}));
    // World (1, 2) arrives as board (1, 3.5), depth 10.
    EXPECT_FLOAT_EQ(command->positions[0].x, 1.f);
    // The board position lies 1.5 above the world position: 2 + 1.5 = 3.5, while x stays 1.
    EXPECT_FLOAT_EQ(command->positions[0].y, 3.5f);
    EXPECT_FLOAT_EQ(command->positions[0].z, 10.f);
}

TEST_F(TouchPolling, EachReasonHoldsTheLockUntilItsOwnerReleasesIt) {
    using Controller::LockReason;
    // Lock reasons behave as a set. Here it goes {Move}, {Move, Modal}, {Move}, {Move, Tutorial},
    // {Tutorial}, {}, and IsLock is true until the last step.
    touch.Lock();  // a move
    touch.Lock(LockReason::Modal);
    touch.Unlock(LockReason::Modal);  // a modal screen closed mid-move
    EXPECT_TRUE(touch.IsLock());
    Scene::Input::InjectPointerDown({100, 200});
    loop.RunFrames(2);
    EXPECT_TRUE(command->states.empty());
    touch.Lock(LockReason::Tutorial);
    touch.Unlock();  // the move ends; the tutorial still holds
    EXPECT_TRUE(touch.IsLock());
    touch.Unlock(LockReason::Tutorial);
    touch.Unlock(LockReason::Tutorial);  // twice is harmless
    EXPECT_FALSE(touch.IsLock());
    loop.RunFrame();
    // The pointer went down under the lock and is still down, so the first free frame reports a
    // bare Moved; the Began that was held back is not sent later.
    EXPECT_EQ(command->states, (std::vector<CState>{CState::MovedTouch}));
}

TEST_F(TouchPolling, LockDuringPressQueuesACancelInsteadOfTheRelease) {
    Scene::Input::InjectPointerDown({100, 200});
    loop.RunFrame();
    // The press has given Began and Moved by now. The lock closes it with Cancel, and the release
    // that follows falls under the lock, so no Ended is added.
    touch.Lock(Controller::LockReason::Modal);
    Scene::Input::InjectPointerUp({100, 200});
    loop.RunFrames(2);
    EXPECT_EQ(command->states,
              (std::vector<CState>{CState::BeganTouch, CState::MovedTouch, CState::CancelTouch}));
    touch.Lock(Controller::LockReason::Move);  // no press in progress: nothing more
    EXPECT_EQ(command->states.size(), 3u);
}

TEST_F(TouchPolling, NothingBeforeGameStartNorAfterGameEnd) {
    // A second controller that is never started. It writes to the same recorder as touch, so the
    // empty check at the end covers both.
    Controller::TouchController idle(camera, command, nullptr);
    EXPECT_TRUE(idle.IsLock());
    touch.OnGameEnd({});
    Scene::Input::InjectPointerDown({100, 200});
    loop.RunFrames(2);
    EXPECT_TRUE(command->states.empty());
}

class TouchChain : public BoardFixture {
protected:
    // Rows are written from the top down and the last one is y = 0: (0, 0) and (1, 0) are 4, (2,
    // 0) is 3, (2, 1) is 2, (1, 2) is 5 and (4, 4) is 6.
    void SetUp() override { Start("6 6 6 6 6 / 6 6 6 6 6 / 4 5 5 6 6 / 4 4 2 6 6 / 4 4 3 3 6"); }
};

TEST_F(TouchChain, ConnectSoundsRiseToSevenAndStayThere) {
    // One grade everywhere, so no cell of the long chain can be refused for its grade.
    Start("2 2 2 2 2 / 2 2 2 2 2 / 2 2 2 2 2 / 2 2 2 2 2 / 2 2 2 2 2");
    audio->sounds.clear();
    Press({0, 0});
    // With the press this makes nine cells: right along y = 0, up at x = 4 and back left along y =
    // 1, each step to a neighbour.
    for (Vector2Int c :
         std::vector<Vector2Int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}) {
        MoveTo(c);
    }
    // The nth cell plays sound n up to the seventh; cells 8 and 9 repeat it.
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"game_connect1", "game_connect2", "game_connect3",
                                                        "game_connect4", "game_connect5", "game_connect6",
                                                        "game_connect7", "game_connect7", "game_connect7"}));
    // A line joins two cells, so nine cells need eight lines, while the vibration and the effect
    // below come once per cell, the pressed one included.
    EXPECT_EQ(lines->Count(), 8);
    EXPECT_EQ(Connect().Connects().size(), 9u);
    EXPECT_EQ(std::count(vibration->shots.begin(), vibration->shots.end(), 50), 9);
    EXPECT_EQ(effects->Played("select"), 9);
}

TEST_F(TouchChain, BackOntoTheCellBeforeTheLastTakesTheLastBack) {
    Press({0, 0});
    MoveTo({1, 0});
    // From (1, 0) to (0, 1) is a diagonal step, which counts as a neighbour.
    MoveTo({0, 1});
    MoveTo({1, 1});
    ASSERT_EQ(Touch().Connects().size(), 4u);
    MoveTo({1, 0});  // a chain cell, but not the one before the last: nothing
    EXPECT_EQ(Touch().Connects().size(), 4u);
    MoveTo({0, 1});  // the cell before the last
    EXPECT_EQ(Touch().Connects(), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(nodes->Tile(1, 1)->selected);
    EXPECT_FALSE(lines->Has({0, 1}, {1, 1}));
    EXPECT_TRUE(lines->Has({1, 0}, {0, 1}));
    // The touch side and the connect handler each report the chain, and taking a cell back must
    // reach both.
    EXPECT_EQ(Connect().Connects(), Touch().Connects());
    EXPECT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->missing, 0);
}

TEST_F(TouchChain, RefusedNeighbourShakesOnceAndStaysMarkedWhileThePointerStays) {
    Press({0, 0});
    MoveTo({1, 0});
    // Drops the connect sounds of the first two cells, so that only the refusal is heard below.
    audio->sounds.clear();
    MoveTo({2, 0});  // grade 3 after 4s: refused, a neighbour of the last cell
    // The pointer rests on a cell that is already marked, so neither the shake nor the sound comes
    // again.
    MoveTo({2, 0});
    MoveTo({2, 0});
    EXPECT_EQ(nodes->Tile(2, 0)->shakes, 1);
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"selectfasle"}));
    EXPECT_EQ(Touch().WrongCoord(), (Vector2Int{2, 0}));
    MoveTo({2, 1});  // another refused neighbour: the old mark goes in this frame ...
    EXPECT_EQ(Touch().WrongCoord(), StageConst::ErrorCoord);
    EXPECT_FALSE(nodes->Tile(2, 0)->wrong);
    MoveTo({2, 1});  // ... and the new cell is marked by the next
    EXPECT_EQ(Touch().WrongCoord(), (Vector2Int{2, 1}));
    // The chain still ends at (1, 0), and (4, 4) doesn't touch it, so the mark on (2, 1) is left
    // alone.
    MoveTo({4, 4});  // refused and no neighbour: ignored
    EXPECT_EQ(Touch().WrongCoord(), (Vector2Int{2, 1}));
    Release();
    EXPECT_FALSE(nodes->Tile(2, 1)->wrong);
    EXPECT_EQ(Touch().WrongCoord(), StageConst::ErrorCoord);
}

TEST_F(TouchChain, OneCellReleaseUnselectsAndMergesNothing) {
    Press({0, 0});
    EXPECT_TRUE(nodes->Tile(0, 0)->selected);
    Release();
    // Gives a merge time to show itself before the board is compared with its start.
    loop.RunFrames(30);
    EXPECT_FALSE(nodes->Tile(0, 0)->selected);
    EXPECT_FALSE(stage->IsLock());
    EXPECT_EQ(Board(), "6 6 6 6 6 / 6 6 6 6 6 / 4 5 5 6 6 / 4 4 2 6 6 / 4 4 3 3 6");
}

TEST_F(TouchChain, PressOutsideEveryCircleIsIgnoredUntilTheRelease) {
    Scene::Input::InjectPointerDown(Screen({1.8f, 1.8f}));  // a corner
    loop.RunFrame();
    // Both cells are 4 and would form a chain if the press had begun on one of them.
    MoveTo({0, 0});
    MoveTo({1, 0});
    EXPECT_TRUE(Touch().Connects().empty());
    Release();
    EXPECT_EQ(Connect().Connects().size(), 0u);
}

TEST_F(TouchChain, ABallTakesTheGradeOfTheTileItIsLinkedTo) {
    // The ball's own grade is set to 2 while the matrix keeps 4, so the tile's grade shows whether
    // the link changed it.
    nodes->Tile(1, 1)->kind = ENodeState::EPPBall;
    nodes->Tile(1, 1)->p = 2;
    Press({0, 0});  // grade 4
    MoveTo({1, 1});
    EXPECT_EQ(nodes->Tile(1, 1)->P(), 4);
    EXPECT_EQ(nodes->GetValue(1, 1), 4);  // the matrix was 4 already; the tile followed the chain
    MoveTo({1, 2});                       // grade 5 after the ball: one above the 4
    EXPECT_EQ(Touch().Connects().size(), 3u);
}

}  // namespace
}  // namespace BoardTest
