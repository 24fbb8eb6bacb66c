/*
 * Covers the pool of link lines: the text key and the angle computed from two cell centres, and
 * the renting and returning of lines under the "[Line]" root. The fixture preloads 35 idle lines,
 * RentLine activates one for a directed pair of positions, and ReturnLine or ReturnAllLines
 * deactivates it again. The tests therefore read the result from the counts and from the active
 * children of the root.
 */
#include "game/line/LineController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/consts/StageConst.h"
#include "node/NodeFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace {

using Core::Color;
using Core::Vector3;
using Game::LineController;
using Game::StageConst;

// Members are built in declaration order and destroyed in reverse, so the loop and the scene exist
// before the lines and outlive them.
class LineControllerTest : public ::testing::Test {
protected:
    // PreLoad is a task, so the loop is run until it ends before the test body starts.
    LineControllerTest() { nodes_test::RunTask(loop, lines.PreLoad(35, 5, 7, 5)); }

    // The drawn (active) lines under "[Line]".
    std::vector<Game::Line*> Drawn() const {
        // Idle lines stay children of the root but inactive. The result follows child order, which
        // the tests read as the order of renting.
        std::vector<Game::Line*> out;
        Scene::Transform& root = lines.Parent()->transform();
        for (int i = 0; i < root.childCount(); ++i) {
            Scene::GameObject& o = root.GetChild(i)->gameObject();
            if (o.activeSelf()) {
                out.push_back(o.GetComponent<Game::Line>());
            }
        }
        return out;
    }

    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    std::shared_ptr<App::VirtualFileSystem> vfs =
        std::make_shared<App::VirtualFileSystem>(nodes_test::kAssets);
    LineController lines{vfs};
};

TEST(LineKey, WritesBothEndsWithOneDecimalInDirection) {
    const Vector3 a = StageConst::GetPosition(0, 0);
    const Vector3 b = StageConst::GetPosition(1, 0);
    // Neighbouring centres lie 1.8 apart: column 0 is at x = 0.9 and column 1 at 2.7.
    EXPECT_EQ(LineController::Key(a, b), "(0.9, -0.6, 10.0)-(2.7, -0.6, 10.0)");
    EXPECT_NE(LineController::Key(a, b), LineController::Key(b, a));
}

TEST(LineAngle, PointsTheLinkFromStartToEnd) {
    struct Case {
        Core::Vector2Int to;
        float degrees;
    };
    // y grows upwards, so row 3 seen from row 2 is at +90. A link straight to the left must come
    // out as +180, since -180 would fail the plain numeric comparison.
    const Case cases[] = {{{3, 2}, 0},  {{1, 2}, 180}, {{2, 3}, 90},  {{2, 1}, -90},
                          {{3, 3}, 45}, {{3, 1}, -45}, {{1, 3}, 135}, {{1, 1}, -135}};
    const Vector3 from = StageConst::GetPosition(2, 2);
    for (const Case& c : cases) {
        EXPECT_NEAR(LineController::Angle(from, StageConst::GetPosition(c.to)), c.degrees, 1e-3f)
            << c.to.x << "," << c.to.y;
    }
}

TEST_F(LineControllerTest, PreloadsIdleLinesUnderAKeptRoot) {
    ASSERT_NE(lines.Parent(), nullptr);
    EXPECT_EQ(lines.Parent()->name(), "[Line]");
    EXPECT_TRUE(lines.Parent()->dontDestroyOnLoad());
    EXPECT_EQ(lines.IdleCount(), 35);
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(LineControllerTest, DrawsALinkBetweenTheCentresInItsColour) {
    const Color gold{1, 0.8f, 0.2f, 1};
    const Vector3 a = StageConst::GetPosition(1, 1);
    const Vector3 straight = StageConst::GetPosition(2, 1);
    const Vector3 diagonal = StageConst::GetPosition(2, 2);
    lines.RentLine(a, straight, gold);
    lines.RentLine(straight, diagonal, gold);
    lines.RentLine(a, diagonal, {0, 0, 1, 1});
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.IdleCount(), 32);

    Game::Line* first = Drawn()[0];
    // The line sits at the midpoint: x 2.7 and 4.5 give 3.6, with y 1.2 for both.
    nodes_test::ExpectNear(first->transform().position(), (a + straight) * 0.5f);
    EXPECT_NEAR(first->transform().eulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(first->Renderer()->color(), gold);
    Game::Line* slanted = Drawn()[2];
    EXPECT_NEAR(slanted->transform().eulerAngles().z, 45, 1e-3f);
    // Straight and diagonal links are drawn alike: the template's length, unscaled.
    EXPECT_EQ(slanted->Renderer()->size(), first->Renderer()->size());
    nodes_test::ExpectNear(slanted->transform().localScale(), {1, 1, 1});
}

TEST_F(LineControllerTest, ReturnsExactlyTheLinkOfItsDirection) {
    const Vector3 a = StageConst::GetPosition(0, 0);
    const Vector3 b = StageConst::GetPosition(1, 1);
    const Vector3 c = StageConst::GetPosition(2, 1);
    lines.RentLine(a, b, {1, 0, 0, 1});
    lines.RentLine(b, c, {0, 1, 0, 1});

    Core::LogCapture log;
    // Only a to b was drawn, and the reversed pair has a different key, so the call logs an error
    // and returns nothing to the pool.
    lines.ReturnLine(b, a);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "no line is drawn"));
    EXPECT_EQ(lines.Count(), 2);

    lines.ReturnLine(b, c);
    EXPECT_EQ(lines.Count(), 1);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0]->Renderer()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(LineControllerTest, ReturnAllHidesEveryLineAndReturnedLinesKeepTheirLook) {
    lines.ReturnAllLines();
    EXPECT_EQ(lines.Count(), 0);

    for (int x = 0; x < 4; ++x) {
        lines.RentLine(StageConst::GetPosition(x, 0), StageConst::GetPosition(x + 1, 0), {0, 1, 1, 1});
    }
    // Taken before the return, because Drawn() lists active lines only.
    Game::Line* line = Drawn()[0];
    const Vector3 where = line->transform().position();
    lines.ReturnAllLines();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(lines.IdleCount(), 35);
    EXPECT_EQ(line->Renderer()->color(), (Color{0, 1, 1, 1}));
    nodes_test::ExpectNear(line->transform().position(), where);
}

TEST_F(LineControllerTest, DrawingALinkTwiceKeepsOneLine) {
    const Vector3 a = StageConst::GetPosition(3, 3);
    const Vector3 b = StageConst::GetPosition(3, 4);
    Core::LogCapture log;
    lines.RentLine(a, b, {1, 1, 1, 1});
    // The second call recolours the line already there and does not rent another, so one
    // ReturnLine below is enough to clear the link.
    lines.RentLine(a, b, {1, 0, 1, 1});
    EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, "drawn already"));
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0]->Renderer()->color(), (Color{1, 0, 1, 1}));
    lines.ReturnLine(a, b);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(LineControllerTest, DisposalDestroysTheRootWithTheDrawnLines) {
    lines.RentLine(StageConst::GetPosition(0, 0), StageConst::GetPosition(0, 1), {1, 1, 1, 1});
    // The reference can still be asked after the object is gone, where a raw pointer would dangle;
    // the frame run after Dispose lets the destruction take effect.
    Scene::ObjectRef root(lines.Parent());
    lines.Dispose();
    loop.RunFrame();
    EXPECT_FALSE(root.IsAlive());
    EXPECT_EQ(lines.Count(), 0);
    Core::LogCapture log;
    // After disposal a rent draws nothing and does not throw.
    lines.RentLine(StageConst::GetPosition(0, 0), StageConst::GetPosition(0, 1), {1, 1, 1, 1});
    EXPECT_EQ(lines.Count(), 0);
}

// Uses no fixture, because the fixture's constructor preloads from the real assets.
TEST(LinePreload, FailsWhenTheTemplateIsMissing) {
    Loop::MainLoop loop;
    Scene::SceneManager scene{loop};
    LineController lines{
        std::make_shared<App::VirtualFileSystem>(std::filesystem::temp_directory_path() / "no-assets-here")};
    EXPECT_ANY_THROW(nodes_test::RunTask(loop, lines.PreLoad(5, 5, 7, 5)));
}

}  // namespace
