/*
 * Tests the animations of a single tile on a virtual clock. Starting an animation sets a flag in
 * the tile's state, and a set flag turns a repeated call away. The flag goes when the animation
 * ends, when a matching call clears it or when the tile is returned to the pool. The tests advance
 * the loop to just before and just after an expected moment, then look at flags, transform, face,
 * grade and the number of live tweens.
 */
#include "game/node/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "game/consts/StageConst.h"
#include "NodeFixture.h"
#include "platform/async/Cancellation.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

using Core::Vector3;
using Game::ENodeState;
using Game::NodeExtend;
using Game::NState;
using nodes_test::ExpectNear;
using nodes_test::FaceName;

// The pool holds two tiles: one is rented at cell (1, 1) with grade 3, the other stays idle for
// tests that rent again.
class NodeTest : public nodes_test::BoardFixture {
protected:
    NodeTest() {
        MakePool(2);
        node = &Rent(3, ENodeState::ENormal, 1, 1);
    }
    // True only if every bit of the given flag is set.
    bool Has(NState flag) const { return NodeExtend::Equal(node->State(), flag); }
    Game::NodeSprite Face(int p) const { return atlas->GetGameNodeSprite(ENodeState::ENormal, p); }

    // Borrowed: the pool owns the tile, so the pointer must not be used after pool->Dispose() has
    // taken effect.
    Game::Node* node = nullptr;
};

TEST(NodeExtend, SetsClearsAndComparesFlags) {
    NState s = NState::None;
    NodeExtend::Add(s, NState::Select | NState::Hit);
    EXPECT_TRUE(NodeExtend::Equal(s, NState::Select));
    EXPECT_TRUE(NodeExtend::Equal(s, NState::Select | NState::Hit));
    EXPECT_FALSE(NodeExtend::Equal(s, NState::Select | NState::Fall));
    NodeExtend::Replace(s, NState::Hit, NState::SelectWrong);
    EXPECT_EQ(s, NState::Select | NState::SelectWrong);
    // Merge was not set, so removing it changes nothing; only SelectWrong, 128, is left.
    NodeExtend::Remove(s, NState::Select | NState::Merge);
    EXPECT_EQ(static_cast<int>(s), 128);
}

TEST_F(NodeTest, SelectPulsesOnceAndUnselectSettlesIt) {
    const int before = Tween::ActiveCount();
    node->DoSelectTween(550);
    node->DoSelectTween(550);
    // The second call finds the Select flag set and starts nothing.
    EXPECT_EQ(Tween::ActiveCount(), before + 2);  // one scale and one outline pulse
    loop.Advance(300);
    EXPECT_GT(node->transform().localScale().x, 1.0f);
    EXPECT_LE(node->transform().localScale().x, 1.1f + 1e-4f);
    EXPECT_GT(node->Outline()->color().a, 0.f);
    loop.Advance(2000);  // pulses for ever
    EXPECT_TRUE(Has(NState::Select));

    node->DoUnselectTween(240);
    EXPECT_FALSE(Has(NState::Select));
    loop.Advance(260);
    ExpectNear(node->transform().localScale(), {1, 1, 1});
    EXPECT_FLOAT_EQ(node->Outline()->color().a, 0.f);

    const int settled = Tween::ActiveCount();
    node->DoUnselectTween(240);  // not selected: nothing
    EXPECT_EQ(Tween::ActiveCount(), settled);
}

TEST_F(NodeTest, AWrongPickShakesOnceUntilItIsCleared) {
    const Vector3 home = node->Position();
    const int before = Tween::ActiveCount();
    node->DoSelectWrongTween(333);
    node->DoSelectWrongTween(333);
    EXPECT_EQ(Tween::ActiveCount(), before + 1);
    loop.Advance(400);
    ExpectNear(node->Position(), home);
    EXPECT_TRUE(Has(NState::SelectWrong));  // stays until cleared
    // The shake is over, but the flag still blocks a new one, so the count stays at its starting
    // value.
    node->DoSelectWrongTween(333);
    EXPECT_EQ(Tween::ActiveCount(), before);
    node->DoUnselectWrongTween();
    EXPECT_FALSE(Has(NState::SelectWrong));
    node->DoSelectWrongTween(333);
    EXPECT_EQ(Tween::ActiveCount(), before + 1);
}

TEST_F(NodeTest, EachAnimationHoldsItsFlagForItsDuration) {
    struct Case {
        const char* name;
        NState flag;
        int durationMs;
        std::function<void(Game::Node&)> start;
    };
    const Vector3 one{1, 1, 1};
    // Animations in two stages hold their flag for the sum, as in shuffle with 100 + 200 = 300.
    // DoResetTween is given no duration and takes 330 ms.
    const Case cases[] = {
        {"merge", NState::Merge, 120, [&](Game::Node& n) { n.DoMergeTween(one, 120); }},
        {"fall rent", NState::Fall, 120,
         [&](Game::Node& n) {
             n.DoFallRentTween({0.2f, 0.2f, 0.2f}, 120);
         }},
        {"fall move", NState::Fall, 444, [&](Game::Node& n) { n.DoFallMoveTween(n.Position(), 444); }},
        {"shuffle", NState::Shuffle, 300,
         [&](Game::Node& n) {
             n.DoShuffleMoveTween(n.Position(), {0.2f, 0.2f, 0.2f}, 100, 200);
         }},
        {"double", NState::Double, 333,
         [&](Game::Node& n) {
             n.DoDoubleTween(0, Face(3), {0, 90, 0}, 333);
         }},
        {"reset", NState::Double, 330, [&](Game::Node& n) { n.DoResetTween(3, Face(3)); }},
        {"filter", NState::Filter, 330,
         [&](Game::Node& n) { n.Tasks().Start(n.DoFilterReturnTween(one, 330)); }},
        {"enter", NState::Filter, 300,
         [&](Game::Node& n) { n.Tasks().Start(n.DoEnterMaxValue(n.Position(), one, 100, 200)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start(*node);
        EXPECT_TRUE(Has(c.flag));
        // Looks 40 ms before the end and 20 ms after it: for 120 ms, at 80 and 140. The state must
        // then be None, since the next case uses the same tile.
        loop.Advance(c.durationMs - 40);
        EXPECT_TRUE(Has(c.flag));
        loop.Advance(60);
        EXPECT_EQ(node->State(), NState::None);
    }
}

TEST_F(NodeTest, AGuardedAwaitableCompletesAtOnceAndMovesNothing) {
    const Vector3 target = Game::StageConst::GetPosition(3, 1);
    Async::Task<> first = Async::Start(node->DoMergeReturnTween(target, {1, 1, 1}, 120));
    // Merge is already set, so this task ends at once and its target and double scale are ignored;
    // the checks below find the first call's values.
    Async::Task<> second = Async::Start(node->DoMergeReturnTween({0, 0, 10}, {2, 2, 2}, 120));
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(first.IsDone());
    loop.Advance(140);
    EXPECT_TRUE(first.IsDone());
    ExpectNear(node->Position(), target);
    ExpectNear(node->transform().localScale(), {1, 1, 1});
    EXPECT_FALSE(Has(NState::Merge));
}

TEST_F(NodeTest, AnimationsFirstEndTheHintAndTheSelection) {
    node->DoHitTween({1.1f, 1.1f, 1.1f}, 500);
    loop.Advance(250);
    EXPECT_GT(node->transform().localScale().x, 1.0f);
    node->DoMergeTween({1, 1, 1}, 120);
    EXPECT_FALSE(Has(NState::Hit));
    EXPECT_TRUE(Has(NState::Merge));
    // Far longer than the merge, so a hint pulse still running would show in the scale.
    loop.Advance(2000);
    ExpectNear(node->transform().localScale(), {1, 1, 1});

    node->DoSelectTween(550);
    loop.Advance(200);
    Async::Task<> crash = Async::Start(node->DoCrashTween({0, 0, 0}, 333));
    EXPECT_FALSE(Has(NState::Select));
    // No frame has run since the crash began, so the outline is cleared by the call itself.
    EXPECT_FLOAT_EQ(node->Outline()->color().a, 0.f);
    loop.Advance(300);
    EXPECT_FALSE(crash.IsDone());
    loop.Advance(60);
    EXPECT_TRUE(crash.IsDone());
    ExpectNear(node->transform().localScale(), {0, 0, 0});
}

TEST_F(NodeTest, TheUpgradeTurnsFaceAndGradeAtHalfTimeAndLeavesTheMatrix) {
    node->DoDoubleTween(1, Face(4), {0, 90, 0}, 333);
    // Half of 333 ms is about 167, so the checks at 150 and 200 ms fall on either side of it. The
    // grade goes up by the first argument: 3 + 1 = 4.
    loop.Advance(150);
    EXPECT_EQ(node->P(), 3);
    EXPECT_EQ(FaceName(*node), "3");
    loop.Advance(50);
    EXPECT_EQ(node->P(), 4);
    EXPECT_EQ(FaceName(*node), "4");
    EXPECT_EQ(pool->GetValue(1, 1), 3);
    loop.Advance(300);
    ExpectNear(node->transform().localEulerAngles(), {0, 0, 0});
}

TEST_F(NodeTest, AnAnimationOutlivedByItsReturnLeavesTheReRentedTileAlone) {
    Rent(1, ENodeState::ENormal, 0, 0);  // the pool's other tile, so the next rent reuses this one
    node->DoDoubleTween(1, Face(4), {0, 90, 0}, 333);
    // The return comes before the half-time turn, whose change to grade 4 must not reach the next
    // rent of the tile.
    loop.Advance(100);
    pool->ReturnNode(1, 1, node);
    Game::Node& again = Rent(6, ENodeState::ENormal, 2, 2);
    ASSERT_EQ(&again, node);
    loop.Advance(400);
    EXPECT_EQ(again.P(), 6);
    EXPECT_EQ(FaceName(again), "6");
    EXPECT_EQ(again.State(), NState::None);

    // A fall started on the new life keeps its flag although the old wait ended meanwhile.
    again.DoFallRentTween({0.2f, 0.2f, 0.2f}, 120);
    again.DoDoubleTween(1, Face(7), {0, 90, 0}, 333);
    loop.Advance(50);
    pool->ReturnNode(2, 2, &again);
    Game::Node& third = Rent(2, ENodeState::ENormal, 3, 3);
    // The same tile again, and again with Fall set. The old 120 ms fall and the old half-time turn
    // both come due within the next 200 ms, while this fall lasts 444 ms; neither may clear the
    // new flag or set grade 7.
    third.DoFallMoveTween(third.Position(), 444);
    loop.Advance(200);  // the first life's waits are over now
    EXPECT_TRUE(NodeExtend::Equal(third.State(), NState::Fall));
    EXPECT_EQ(third.P(), 2);
}

TEST_F(NodeTest, The2048FliesToTheCentreGrowsSwingsAndStaysOnTop) {
    // A fixed seed makes the random swing the same in each run.
    Core::Randoms::SetCosmetic(std::make_shared<Core::Random>(11));
    const Vector3 center{4.5f, 4.8f, 10};
    Async::Task<> fly = Async::Start(node->DoMaxValueTween(center));
    EXPECT_EQ(node->SortingOrder(), 100);
    loop.Advance(320);
    EXPECT_FALSE(fly.IsDone());
    // By 360 ms the tile has arrived at double size, yet the task goes on until the swing is over.
    loop.Advance(40);
    ExpectNear(node->Position(), center);
    ExpectNear(node->transform().localScale(), {2, 2, 2});
    float widest = 0;
    // The frame limit ends the loop if the task never does.
    while (!fly.IsDone() && loop.FrameCount() < 1000) {
        loop.RunFrame();
        widest = std::max(widest, std::fabs(node->transform().localEulerAngles().z));
    }
    EXPECT_GT(widest, 0.f);
    EXPECT_LT(widest, 70.f);
    EXPECT_NEAR(node->transform().localEulerAngles().z, 0.f, 1e-3f);
    EXPECT_FALSE(Has(NState::Merge));
    // The raised sorting order outlasts the animation; the return below puts it back to 5.
    EXPECT_EQ(node->SortingOrder(), 100);

    pool->ReturnNode(1, 1, node);
    EXPECT_EQ(node->SortingOrder(), 5);
}

TEST_F(NodeTest, TheShakeSwingsWithinItsBoundAndEndsUpright) {
    Core::Randoms::SetCosmetic(std::make_shared<Core::Random>(5));
    node->DoShakeTween(0.111f);
    float widest = 0;
    // The largest tilt is collected frame by frame, because the tile must end upright and a single
    // look at the end could not tell a shake from none.
    for (int frame = 0; frame < 60; ++frame) {
        loop.RunFrame();
        widest = std::max(widest, std::fabs(node->transform().localEulerAngles().z));
    }
    EXPECT_GT(widest, 0.f);
    EXPECT_LT(widest, 20.f);
    EXPECT_NEAR(node->transform().localEulerAngles().z, 0.f, 1e-3f);
}

TEST_F(NodeTest, ATileDestroyedMidAnimationCancelsWhoeverAwaitsIt) {
    Async::Task<> merge = Async::Start(node->DoMergeReturnTween({0, 0, 10}, {1, 1, 1}, 500));
    Async::Task<> crash = Async::Start(Rent(2, ENodeState::ENormal, 0, 0).DoCrashTween({0, 0, 0}, 500));
    node->DoFallMoveTween({1, 1, 10}, 444);
    // Destroys both tiles in mid-animation. The waiting tasks must then end as cancelled, and
    // neither hang nor report success.
    pool->Dispose();
    loop.Advance(600);
    ASSERT_TRUE(merge.IsDone());
    ASSERT_TRUE(crash.IsDone());
    EXPECT_THROW(merge.Result(), Async::OperationCanceled);
    EXPECT_THROW(crash.Result(), Async::OperationCanceled);
}

}  // namespace
