/*
 * Runs the lottery ball machine in a test rig and checks that winners leave in the given order,
 * that a second draw reuses the balls, and that calls at the wrong moment or a destroyed machine
 * do no harm. The tests that drive the machine by hand begin with StartLotto; releases by RollOnce
 * come only after IsCreateComplete turns true. The filler numbers are checked without a machine,
 * through a static call.
 */
#include "minigames/lotto/machine/LottoPhysic.h"

#include <gtest/gtest.h>

#include "support/LottoMachineRig.h"

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/lotto/machine/LottoPhyBall.h"
#include "platform/core/Log.h"

namespace {

using Game::Lotto::LottoPhyBall;
using TestSupport::LottoMachineRig;

// The screen's call: 35 balls of 0..59, five normal numbers, then the colour number (here also a normal).
const std::vector<int> kDraw{3, 17, 42, 8, 59, 17};

TEST(LottoPhysic, PlaysADrawInOrderAndReusesItsBallsForTheNext) {
    LottoMachineRig rig;
    // Both passes share one rig, so a machine that added a new set of copies without reusing the
    // old would exceed 36 balls on draw 1.
    for (int draw = 0; draw < 2; ++draw) {
        const LottoMachineRig::Played played = rig.PlayDraw(kDraw);
        EXPECT_EQ(played.released, kDraw) << "draw " << draw;
        EXPECT_EQ(played.ballsAtStart, 35u);
        EXPECT_EQ(played.labelledTwice, 2) << "the colour ball apart from the normal 17";
        EXPECT_EQ(played.escaped, 0) << "balls left the drum";
        EXPECT_TRUE(played.eachLanded);
        EXPECT_TRUE(played.redForColour);
        EXPECT_EQ(rig.Balls(), 36u) << "35 copies and the template, draw " << draw;
        EXPECT_EQ(rig.VisibleBalls(), 0u) << "after StopLotto nothing is in view";
    }
}

TEST(LottoPhysic, RandomOtherKeepsTheNonWinnersUpToTheBallCount) {
    struct Case {
        int ballNum;
        int min;
        int max;
        size_t expected;
    };
    // 0..59 less the five distinct winners leaves 55; 0..9 less 3 and 8 leaves 8.
    const Case cases[] = {{35, 0, 59, 29}, {6, 0, 59, 0}, {2, 0, 59, 0}, {100, 0, 59, 55}, {35, 0, 9, 8}};
    // The winners take six places, the repeated 17 counting twice: 35 - 6 leaves 29 to fill. With
    // 6 or 2 balls nothing remains, and the negative remainder must give an empty list. 100 asks
    // for 94 and 35 of 0..9 asks for 29, but only 55 and 8 candidates exist, so the range caps the
    // result.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ballNum << " of " << c.min << ".." << c.max);
        const std::vector<int> others = Game::Lotto::LottoPhysic::RandomOther(c.ballNum, kDraw, c.min, c.max);
        EXPECT_EQ(others.size(), c.expected);
        std::vector<int> sorted = others;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a number twice";
        for (int n : others) {
            EXPECT_TRUE(n >= c.min && n <= c.max) << n;
            EXPECT_EQ(std::find(kDraw.begin(), kDraw.end(), n), kDraw.end()) << "winner " << n << " among the others";
        }
    }
}

TEST(LottoPhysic, CallsOutOfTurnChangeNothing) {
    LottoMachineRig rig;
    rig.machine->StartLotto(35, kDraw, 0, 59);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.machine->IsCreateComplete(); }, 30000));
    const auto before = rig.machine->ActiveBalls();
    // Before the fifth release the colour stage does nothing.
    ASSERT_TRUE(rig.Await(rig.machine->RecycleBall()));
    ASSERT_TRUE(rig.Await(rig.machine->RollSpecial()));
    EXPECT_EQ(rig.machine->ActiveBalls(), before);
    EXPECT_EQ(rig.VisibleBalls(), 35u);
    for (size_t i = 0; i < kDraw.size(); ++i) {
        ASSERT_TRUE(rig.Await(rig.machine->RollOnce()));
    }
    // The early calls must not have used up a release: all six numbers still roll, and the seventh
    // call reports -1. Starting from 0 shows that the call itself wrote the value.
    int after = 0;
    ASSERT_TRUE(rig.Await(rig.machine->RollOnce(), &after));
    EXPECT_EQ(after, -1);
    rig.machine->StopLotto();
}

TEST(LottoPhysic, DestroyedMidDrawEndsItsTasks) {
    LottoMachineRig rig;
    rig.machine->StartLotto(35, kDraw, 0, 59);
    rig.loop.Advance(500);  // still dropping balls in
    ASSERT_FALSE(rig.machine->IsCreateComplete());
    // Capturing starts just before the destruction, so only errors from then on count; the time
    // advanced afterwards lets a leftover task show itself.
    Core::LogCapture log;
    Scene::GameObject::Destroy(&rig.machine->gameObject());
    rig.loop.Advance(2000);
    EXPECT_FALSE(log.Any(Core::LogLevel::Error));
}

}  // namespace
