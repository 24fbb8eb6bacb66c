// A handler disposed in the middle of its step: the step ends where it waits and never comes back to the
// board, the queue or the audio service.

#include <gtest/gtest.h>

#include <algorithm>

#include "stage/BoardFixture.h"
#include "platform/tween/Tweens.h"

namespace BoardTest {
namespace {

class HandlerDispose : public BoardFixture {
protected:
    HandlerDispose() : BoardFixture(true) {}

    bool Played(const std::string& sound) {
        const std::vector<std::string> names = audio->Names();
        return std::find(names.begin(), names.end(), sound) != names.end();
    }
};

TEST_F(HandlerDispose, AMergeDisposedWhileItAwaitsATweenEndsWithoutTouchingItsServices) {
    // A chain of six: after the merge the reward orb charges (666 ms) and flies to a smallest tile
    // (a 333 ms path tween) while the merge step awaits it.
    Start("6 6 6 6 6 / 6 1 6 1 6 / 6 6 6 6 1 / 6 6 6 6 3 / 2 2 2 2 2");
    random->PushInt(1);
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}});
    ASSERT_TRUE(loop.RunUntil([&] { return Played("level_up_fly"); }, 2000));
    loop.Advance(800);
    ASSERT_GT(Tween::ActiveCount(), 0);
    ASSERT_TRUE(stage->IsLock());
    const std::string board = Board();
    const std::string saved = Saved();
    audio->sounds.clear();

    MergeHandler& merge = *services.Resolve<MergeHandler>();
    merge.Dispose();
    loop.Advance(3000);
    EXPECT_EQ(Tween::ActiveCount(), 0) << "the orb's tween is not the handler's: it ran out";
    EXPECT_EQ(Saved(), saved) << "the step did not save the board again";
    EXPECT_EQ(Board(), board) << "no fall was queued";
    EXPECT_TRUE(task->calls.empty()) << "the cleared tiles were not counted";
    EXPECT_TRUE(audio->sounds.empty());
    EXPECT_TRUE(stage->IsLock()) << "the post step that frees the board never came";

    // A disposed handler starts nothing.
    merge.OnMerge({{0, 4}, {1, 4}});
    loop.Advance(1000);
    EXPECT_EQ(Saved(), saved);
    EXPECT_TRUE(audio->sounds.empty());
}

}  // namespace
}  // namespace BoardTest
