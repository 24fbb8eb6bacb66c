// The steps around a move: the command queue's dispatch, the hint, the cash balls, the post step's cash
// event and the input lock held per reason.

#include <gtest/gtest.h>

#include "stage/BoardFixture.h"

namespace BoardTest {
namespace {

using Controller::LockReason;

constexpr const char* kChainOfFive = "6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 2 2 2 2 2";

class HandlerSteps : public BoardFixture {
protected:
    int Hinted() {
        int n = 0;
        for (int y = 0; y < row; ++y) {
            for (int x = 0; x < 5; ++x) {
                n += nodes->Tile(x, y) && nodes->Tile(x, y)->hit ? 1 : 0;
            }
        }
        return n;
    }
    int Balls(ENodeState kind) {
        int n = 0;
        for (int y = 0; y < row; ++y) {
            for (int x = 0; x < 5; ++x) {
                n += nodes->Tile(x, y) && nodes->Tile(x, y)->kind == kind ? 1 : 0;
            }
        }
        return n;
    }
};

// ------------------------------------------------------------------------------------ the queue

TEST_F(HandlerSteps, RecordsOfTheWrongClassAndPropCommandsAreDroppedButStillClearTheHint) {
    Start(kChainOfFive);
    loop.Advance(5100);
    ASSERT_EQ(Hinted(), 5);

    auto fall =
        std::make_unique<FallCommand>(3, 16, 2, Vector2Int{1, 0}, std::vector<Vector2Int>{{0, 0}}, 0, 0);
    fall->SetState(CState::Merge);  // a Merge state on a record that is not a MergeCommand
    command->AddCommand(std::move(fall));
    loop.RunFrame();
    EXPECT_EQ(Hinted(), 0);
    EXPECT_FALSE(stage->IsLock());

    loop.Advance(5100);
    ASSERT_EQ(Hinted(), 5);
    command->AddShuffleCommand();
    command->AddFilterCommand(2);
    command->AddDoubleCommand();
    command->AddCrashNodeCommand({0, 0});
    loop.Advance(1000);
    EXPECT_EQ(Hinted(), 0);
    EXPECT_EQ(Board(), "6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 2 2 2 2 2");
    EXPECT_FALSE(stage->IsLock());
}

TEST_F(HandlerSteps, GameStartQueuesASkippedHintAndAZeroCashBallStep) {
    Start(kChainOfFive);  // runs one frame: both commands handled
    EXPECT_EQ(command->Pending(), 0u);
    // The zero step reached the post step: saved, scored nothing, sent nothing.
    EXPECT_EQ(Saved(), Board());
    EXPECT_EQ(level->score, 0);
    EXPECT_TRUE(fx->events.empty());
    EXPECT_EQ(Hinted(), 0);  // the first hint command is always skipped
}

// ------------------------------------------------------------------------------------- the hint

TEST_F(HandlerSteps, HintShowsFiveSecondsAfterTheLastCommandAndGoesWithTheNext) {
    Start(kChainOfFive);
    audio->sounds.clear();
    loop.Advance(4900);
    EXPECT_EQ(Hinted(), 0);
    loop.Advance(200);
    EXPECT_EQ(Hinted(), 5);
    EXPECT_EQ(Hit().HitCroods(), (std::vector<Vector2Int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(effects->hits.size(), 5u);
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"hint"}));

    Press({4, 4});  // the next command
    EXPECT_EQ(Hinted(), 0);
    EXPECT_TRUE(effects->hits.empty());
    Release();
    loop.Advance(4900);
    EXPECT_EQ(Hinted(), 0);
    loop.Advance(200);
    EXPECT_EQ(Hinted(), 5);
}

TEST_F(HandlerSteps, HintIsNotShownWhileLockedAndTheSoundPlaysEvenWithoutAChain) {
    Start("1 3 1 3 1 / 5 7 5 7 5 / 1 3 1 3 1 / 5 7 5 7 5 / 1 3 1 3 1");
    audio->sounds.clear();
    stage->Lock(LockReason::Modal);
    loop.Advance(5100);
    EXPECT_TRUE(audio->sounds.empty());  // the hint command was lost
    stage->Unlock(LockReason::Modal);
    loop.Advance(5100);
    EXPECT_TRUE(audio->sounds.empty());  // and no other comes without a command
    command->AddHitCommand();
    loop.RunFrame();
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"hint"}));
    EXPECT_EQ(Hinted(), 0);
}

// ------------------------------------------------------------------------------------ cash balls

TEST_F(HandlerSteps, CashBallsAppearWhenReadyOnDistinctTilesAndComeBackTwoMovesAfterAMerge) {
    fx->ready = true;
    // Ball cells: (1, 1) is drawn twice but converted once; then (2, 2), then (3, 3) for Amazon.
    for (int v : {1, 1, 1, 1, 2, 2, 3, 3}) {
        random->PushInt(v);
    }
    Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 4 4 3 3 2");
    loop.Advance(800);
    EXPECT_EQ(Balls(ENodeState::EPPBall), 2);
    EXPECT_EQ(Balls(ENodeState::EAMBall), 1);
    EXPECT_TRUE(nodes->Tile(1, 1)->IsPP());
    EXPECT_TRUE(nodes->Tile(2, 2)->IsPP());
    EXPECT_TRUE(nodes->Tile(3, 3)->IsAm());
    EXPECT_EQ(nodes->Tile(3, 3)->face, "am");
    EXPECT_EQ(nodes->Tile(3, 3)->P(), 6);  // the ball keeps its grade
    EXPECT_EQ(effects->Played("ppCard"), 2);
    EXPECT_EQ(effects->Played("amCard"), 1);
    EXPECT_EQ(Vexa().Cur_PP_Count, 2);
    EXPECT_EQ(Vexa().Cur_AM_Count, 1);
    // Balls change the tiles only: the board saves them as normal tiles.
    for (const auto& cell : *level->board) {
        EXPECT_EQ(cell.ENodeState, 0);
    }
    ASSERT_FALSE(stage->IsLock());

    // Move M merges the PayPal ball at (1, 1) with (0, 0) and (1, 0).
    Drag({{0, 0}, {1, 0}, {1, 1}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(vexa->freePP, 1);  // the first scoring move while ready
    EXPECT_EQ(Balls(ENodeState::EPPBall), 1);
    // Moves M + 1 and M + 2: two-tile chains far from the balls.
    auto twoOfAKind = [this]() -> std::vector<Vector2Int> {
        for (int y = 0; y < row; ++y) {
            for (int x = 0; x + 1 < 5; ++x) {
                ITile* a = nodes->Tile(x, y);
                ITile* b = nodes->Tile(x + 1, y);
                if (!a->IsUnivesal() && !b->IsUnivesal() && a->P() == b->P()) {
                    return {{x, y}, {x + 1, y}};
                }
            }
        }
        return {};
    };
    std::vector<Vector2Int> chain = twoOfAKind();
    ASSERT_FALSE(chain.empty());
    Drag(chain);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Balls(ENodeState::EPPBall), 1);
    chain = twoOfAKind();
    ASSERT_FALSE(chain.empty());
    Drag(chain);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Balls(ENodeState::EPPBall), 2);
    EXPECT_EQ(Balls(ENodeState::EAMBall), 1);
    EXPECT_EQ(Vexa().Cur_PP_Count, 2);
}

TEST_F(HandlerSteps, NoBallsWhileTheCashServiceIsNotReady) {
    Start(kChainOfFive);
    Drag({{0, 0}, {1, 0}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Balls(ENodeState::EPPBall) + Balls(ENodeState::EAMBall), 0);
    EXPECT_EQ(Vexa().Cur_PP_Step, 2);
    EXPECT_TRUE(fx->events.empty());
}

TEST_F(HandlerSteps, RandomNodesNeverDrawsATileTwiceNorMoreThanThereAre) {
    Start(kChainOfFive);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            nodes->Tile(x, y)->kind = ENodeState::EAMBall;
        }
    }
    nodes->Tile(2, 2)->kind = ENodeState::ENormal;
    nodes->Tile(4, 4)->kind = ENodeState::ENormal;
    const std::vector<ITile*> drawn = Vexa().RandomNodes(3);  // a draw source that keeps hitting balls
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0], drawn[1]);
}

// ---------------------------------------------------------------------------------- the post step

TEST_F(HandlerSteps, PostStepSendsTheFirstCashEventThatApplies) {
    Start(kChainOfFive);
    fx->ready = true;
    struct Case {
        bool firstPPDone, firstAMDone;
        int len, p, pp, am;
        int draw;          // -1: none taken
        const char* sent;  // "" for nothing
    };
    const Case cases[] = {
        {false, false, 3, 5, 1, 0, -1, "vexa:FreePP"},      {true, false, 3, 5, 1, 0, -1, "Amazon:FreeAM"},
        {true, true, 3, 5, 1, 1, -1, "PayPal:LevelPP"},     {true, true, 3, 5, 0, 1, -1, "Amazon:LevelAM"},
        {true, true, 2, 7, 0, 0, -1, "PayPal:BigNumberPP"}, {true, true, 2, 6, 0, 0, -1, ""},
        {true, true, 3, 4, 0, 0, 2, "PayPal:ComboPP"},      {true, true, 3, 4, 0, 0, 9, "PayPal:ComboPP"},
        {true, true, 3, 4, 0, 0, 1, "Amazon:ComboAM"},      {true, true, 3, 4, 0, 0, 0, "Amazon:ComboAM"},
    };
    PostHandler& post = *services.Resolve<PostHandler>();
    for (const Case& c : cases) {
        entity->gaming->IsFirstPP = c.firstPPDone;
        entity->gaming->IsFirstAM = c.firstAMDone;
        fx->events.clear();
        vexa->freePP = 0;
        if (c.draw >= 0) {
            random->PushInt(c.draw);
        }
        post.OnPost(PostCommand(c.len, c.p, 1 << c.p, c.pp, c.am));
        const std::string sent = vexa->freePP == 1 ? "vexa:FreePP" : fx->events.empty() ? "" : fx->events[0];
        EXPECT_EQ(sent, c.sent) << c.len << " " << c.p << " " << c.pp << " " << c.am << " " << c.draw;
        EXPECT_LE(fx->events.size() + static_cast<size_t>(vexa->freePP), 1u);
        EXPECT_EQ(random->Pending(), 0u);
    }
    // The first two set their flags and saved the record.
    EXPECT_EQ(entity->saves, 2);
}

TEST_F(HandlerSteps, PostStepOfAZeroStepSendsNothing) {
    Start(kChainOfFive);
    fx->ready = true;
    services.Resolve<PostHandler>()->OnPost(PostCommand(0, 0, 0, 0, 0));
    EXPECT_TRUE(fx->events.empty());
    EXPECT_EQ(vexa->freePP, 0);
}

// ------------------------------------------------------------------------------------ the lock

TEST_F(HandlerSteps, ModalScreenOpenedAndClosedMidMoveDoesNotLetASecondChainStart) {
    Start("6 2 4 3 5 / 2 5 3 4 1 / 4 1 5 6 2 / 5 6 2 1 3 / 3 3 1 2 4");
    Drag({{0, 0}, {1, 0}});  // the merge locks the board
    ASSERT_TRUE(stage->IsLock());
    stage->Lock(LockReason::Modal);
    stage->Unlock(LockReason::Modal);
    EXPECT_TRUE(stage->IsLock());
    Drag({{2, 1}, {2, 2}});  // 1 and 5: refused anyway; and (3, 3)-(3, 2) grades 4 and 6
    Drag({{4, 3}, {4, 2}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Board(), "6 2 4 3 5 / 6 5 3 4 1 / 2 1 5 6 2 / 4 6 2 1 3 / 5 4 1 2 4");
    EXPECT_EQ(level->score, 16);
}

TEST_F(HandlerSteps, SecondChainDuringTheFallIsIgnoredEvenWithAModalCycle) {
    Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 2 2 3 3 4");
    Drag({{0, 0}, {1, 0}});
    loop.Advance(300);  // tiles are flying and falling
    stage->Lock(LockReason::Modal);
    stage->Unlock(LockReason::Modal);
    Drag({{2, 0}, {3, 0}});  // would merge the 3s if the board were free
    ASSERT_TRUE(Settle());
    EXPECT_EQ(nodes->GetValue(2, 0), 3);
    EXPECT_EQ(nodes->GetValue(3, 0), 3);
    EXPECT_EQ(level->score, 8);
}

TEST_F(HandlerSteps, ZeroCashBallStepMidMoveDoesNotFreeTheBoard) {
    Start(kChainOfFive);
    Drag({{0, 0}, {1, 0}});
    command->AddVEXACommand(0, 0, 0, 0, 0);  // what "FXOpen" queues
    loop.Advance(100);
    EXPECT_TRUE(stage->IsLock());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(stage->IsLock());
    EXPECT_EQ(level->score, 8);
}

// "FXOpen" arrives mid-move and its zero step draws a tile that the move is about to take away: the
// ball would leave with it while still counted, and the board would lack a ball for the whole launch.
TEST(HandlerStepsMidMove, CashStepConvertsNoTileTheMoveTakesAway) {
    struct Case {
        const char* what;
        const char* board;
        std::vector<Vector2Int> chain;
        std::vector<int> before;  // rule draws taken by the move before the step comes
        int afterMs;              // when the step comes, after the release
        std::vector<int> draws;   // the step's first draws: x, y, ...
    };
    const Case cases[] = {
        {"a tile flying into the merge", kChainOfFive, {{0, 0}, {1, 0}}, {}, 0, {0, 0, 4, 4, 3, 4, 2, 4}},
        {"the tile the chain reward picked",
         "6 6 6 6 6 / 6 1 6 1 6 / 6 6 6 6 1 / 6 6 6 6 3 / 2 2 2 2 2",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}},
         {1},
         600,
         {1, 3}},
        {"a tile crashing at grade 11",
         "10 10 10 10 10 / 10 10 10 10 10 / 10 10 10 10 10 / 10 10 8 8 8 / 7 7 8 8 8",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}},
         {},
         600,
         {0, 4}},
        {"the 2048 tile in flight",
         "6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 10 10 5 5 5",
         {{0, 0}, {1, 0}},
         {},
         600,
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardRig rig;  // a fresh board, clock and counters for each case
        rig.Start(c.board);
        for (int v : c.before) {
            rig.random->PushInt(v);
        }
        rig.Drag(c.chain);
        rig.loop.Advance(c.afterMs);
        rig.fx->ready = true;
        for (int v : c.draws) {
            rig.random->PushInt(v);
        }
        rig.command->AddVEXACommand(0, 0, 0, 0, 0);
        ASSERT_TRUE(rig.Settle());
        int pp = 0;
        int am = 0;
        for (int y = 0; y < rig.row; ++y) {
            for (int x = 0; x < 5; ++x) {
                pp += rig.nodes->Tile(x, y)->IsPP() ? 1 : 0;
                am += rig.nodes->Tile(x, y)->IsAm() ? 1 : 0;
            }
        }
        EXPECT_EQ(pp, rig.Vexa().Cur_PP_Count);
        EXPECT_EQ(am, rig.Vexa().Cur_AM_Count);
        EXPECT_EQ(rig.Vexa().Cur_PP_Count, 2);
        EXPECT_EQ(rig.Vexa().Cur_AM_Count, 1);
    }
}

TEST_F(HandlerSteps, CashStepDuringADragLeavesTheChainAloneUntilTheMoveEnds) {
    Start(kChainOfFive);
    Press({0, 0});
    MoveTo({1, 0});
    fx->ready = true;
    random->PushInt(0).PushInt(0);  // the first ball would go on (0, 0), under the finger
    command->AddVEXACommand(0, 0, 0, 0, 0);
    loop.RunFrame();
    EXPECT_FALSE(nodes->Tile(0, 0)->IsUnivesal());
    EXPECT_EQ(Vexa().Cur_PP_Count, 0);
    MoveTo({2, 0});
    Release();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(level->score, 12);
    EXPECT_EQ(Balls(ENodeState::EPPBall), Vexa().Cur_PP_Count);
    EXPECT_EQ(Balls(ENodeState::EAMBall), Vexa().Cur_AM_Count);
    EXPECT_EQ(Vexa().Cur_PP_Count, 2);
    EXPECT_EQ(Vexa().Cur_AM_Count, 1);
}

TEST_F(HandlerSteps, LockDuringAPressDropsTheChainUnmerged) {
    Start(kChainOfFive);
    Press({0, 0});
    MoveTo({1, 0});
    MoveTo({2, 0});
    MoveTo({3, 1});  // a refused neighbour: marked
    ASSERT_EQ(Touch().Connects().size(), 3u);
    ASSERT_EQ(lines->Count(), 2);
    stage->Lock(LockReason::Modal);  // a screen opens while the finger is down
    loop.RunFrame();
    EXPECT_TRUE(Touch().Connects().empty());
    EXPECT_TRUE(Connect().Connects().empty());
    EXPECT_EQ(lines->Count(), 0);
    EXPECT_EQ(Touch().WrongCoord(), StageConst::ErrorCoord);
    for (int x = 0; x < 4; ++x) {
        EXPECT_FALSE(nodes->Tile(x, 0)->selected);
        EXPECT_FALSE(nodes->Tile(x, 1)->wrong);
    }
    Release();
    stage->Unlock(LockReason::Modal);
    loop.Advance(1000);
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(Board(), "6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 2 2 2 2 2");
    // The next press starts a chain of its own.
    Drag({{3, 0}, {4, 0}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(level->score, 8);
}

TEST_F(HandlerSteps, PressWhileAnOldChainIsHeldStartsAFreshChain) {
    Start(kChainOfFive);
    Press({0, 0});
    MoveTo({1, 0});
    // The old release never arrives (as after a lock that no cancel reached); a new press comes.
    command->AddTouchCommand(CState::BeganTouch, StageConst::GetPosition(3, 0));
    loop.RunFrame();
    EXPECT_EQ(Touch().Connects(), (std::vector<Vector2Int>{{3, 0}}));
    EXPECT_EQ(Connect().Connects(), (std::vector<Vector2Int>{{3, 0}}));
    EXPECT_EQ(lines->Count(), 0);
    EXPECT_FALSE(nodes->Tile(0, 0)->selected);
}

}  // namespace
}  // namespace BoardTest
