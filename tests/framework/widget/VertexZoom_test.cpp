#include <gtest/gtest.h>

#include <cmath>

#include "framework/widget/VertexZoom.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "WidgetFixture.h"

namespace {

class Zoom : public WidgetFixture {
protected:
    // A text with a zoom on the same object; fields are the zoom's.
    Game::VertexZoom& Make(const std::string& text, const std::string& fields) {
        Scene::GameObject& o = WidgetFixture::Make(
            R"({"name": "Label", "rect": {"sizeDelta": [400, 100]}, "components": [
                {"type": "Text", "fields": {"text": ")" +
            text + R"("}}, {"type": "VertexZoom", "fields": )" + fields + "}]}");
        return *o.GetComponent<Game::VertexZoom>();
    }
    static UI::Text& TextOf(Game::VertexZoom& z) { return *z.TextComponent(); }
    // Width of character i's drawn quad over its laid-out width.
    static float Growth(Game::VertexZoom& z, int i) {
        const UI::TextInfo& info = TextOf(z).textInfo();
        const UI::TextCharacterInfo& ci = info.characterInfo[i];
        const auto& v = info.meshInfo[ci.materialReferenceIndex].vertices;
        return (v[ci.vertexIndex + 2].x - v[ci.vertexIndex].x) / (ci.topRight.x - ci.bottomLeft.x);
    }
    // Centre of character i's drawn quad minus its laid-out centre.
    static Core::Vector3 Shift(Game::VertexZoom& z, int i) {
        const UI::TextInfo& info = TextOf(z).textInfo();
        const UI::TextCharacterInfo& ci = info.characterInfo[i];
        const auto& v = info.meshInfo[ci.materialReferenceIndex].vertices;
        return (v[ci.vertexIndex] + v[ci.vertexIndex + 2]) / 2 - (ci.bottomLeft + ci.topRight) / 2;
    }
    static bool AllFinite(Game::VertexZoom& z) {
        for (const auto& mesh : TextOf(z).textInfo().meshInfo) {
            for (const auto& v : mesh.vertices) {
                if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
                    return false;
                }
            }
        }
        return true;
    }
};

const char* kLinearScale = R"("ScaleCurve": [[0, 0, 1, 1], [1, 1, 1, 1]], "Scale": 1)";

}  // namespace

TEST(VertexZoomMath, WindowsAndHorizontalSpread) {
    struct Case {
        int count, i;
        float factor;
    };
    const Case spread[] = {{5, 0, 1}, {5, 1, 0.70710677f}, {5, 2, 0}, {5, 3, -0.70710677f}, {5, 4, -1},
                           {1, 0, 0}};  // a single character does not drift sideways
    for (const Case& c : spread) {
        EXPECT_NEAR(Game::VertexZoom::CalcOffsetX(1, c.count, c.i), c.factor, 1e-6) << c.count << " " << c.i;
    }
    struct Window {
        float duration, interval, time;
        int index;
        float t;
    };
    const Window windows[] = {
        {0.5f, 0.1f, 0.2f, 2, 0},                                 // character 2 starts at 0.2 s
        {0.5f, 0.1f, 0.45f, 2, 0.5f}, {0.5f, 0.1f, 0.05f, 2, 0},  // before its window
        {0.5f, 0.1f, 0.9f, 4, 1},                                 // the pass of five lasts 0.9 s
        {0, 0.1f, 0.19f, 2, 0},                                   // no duration: a step at the window start
        {0, 0.1f, 0.2f, 2, 1},
    };
    for (const Window& w : windows) {
        EXPECT_FLOAT_EQ(Game::VertexZoom::CalcAnimationTime(w.duration, w.interval, w.time, w.index), w.t)
            << w.duration << " " << w.time << " " << w.index;
    }
}

TEST_F(Zoom, CharactersGrowOneAfterAnotherAndKeepTheLastFrame) {
    Game::VertexZoom& z =
        Make("ABCDE",
             std::string(R"({"AutoPlay": true, "Duration": 0.5, "Interval": 0.1, )") + kLinearScale + "}");
    loop.Advance(300);
    // The first character is well into its window, the last has not begun.
    EXPECT_GT(Growth(z, 0), Growth(z, 1));
    EXPECT_GT(Growth(z, 1), Growth(z, 2));
    EXPECT_GT(Growth(z, 0), 1.4f);
    EXPECT_FLOAT_EQ(Growth(z, 4), 1.f);
    loop.Advance(1000);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Growth(z, i), 2.f, 1e-4) << i;  // the pass ended at t = 1 for all
        EXPECT_NEAR(Shift(z, i).x, 0, 1e-3) << i;   // about its own centre
    }
    loop.Advance(500);
    EXPECT_NEAR(Growth(z, 0), 2.f, 1e-4);

    z.Stop();
    EXPECT_NEAR(Growth(z, 0), 1.f, 1e-5);
}

TEST_F(Zoom, CurvesThatReturnToZeroEndAtTheLaidOutPlace) {
    Game::VertexZoom& z = Make("ABCDE", R"({"AutoPlay": true, "Duration": 0.5, "Interval": 0.1,
        "OffsetCurve": [[0, 0], [0.5, 1], [1, 0]], "OffsetX": 20, "OffsetY": 10})");
    loop.Advance(300);
    EXPECT_GT(Shift(z, 0).y, 1.f);
    EXPECT_GT(Shift(z, 0).x, 1.f);   // the ends move toward the middle
    EXPECT_LT(Shift(z, 4).x, 1e-3);  // the last has not started (or moves left)
    loop.Advance(1000);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Shift(z, i).x, 0, 1e-3) << i;
        EXPECT_NEAR(Shift(z, i).y, 0, 1e-3) << i;
        EXPECT_NEAR(Growth(z, i), 1.f, 1e-5) << i;
    }
}

TEST_F(Zoom, OneCharacterAndNoDurationStayFinite) {
    Game::VertexZoom& z =
        Make("A", std::string(R"({"AutoPlay": true, "Duration": 0, "OffsetX": 20, "OffsetY": 10,
        "OffsetCurve": [[0, 1], [1, 1]], )") +
                      kLinearScale + "}");
    loop.Advance(100);
    EXPECT_TRUE(AllFinite(z));
    EXPECT_NEAR(Growth(z, 0), 2.f, 1e-4);
    EXPECT_NEAR(Shift(z, 0).x, 0, 1e-4);
    EXPECT_NEAR(Shift(z, 0).y, 10, 1e-4);
}

TEST_F(Zoom, WaitsForADisabledTextThenAnimates) {
    Game::VertexZoom& z =
        Make("ABC", std::string(R"({"Duration": 0.2, "Interval": 0.1, )") + kLinearScale + "}");
    TextOf(z).SetEnabled(false);
    z.Play();
    loop.Advance(600);
    EXPECT_FLOAT_EQ(Growth(z, 0), 1.f);
    TextOf(z).SetEnabled(true);
    loop.Advance(300);  // the next 0.25 s retry finds it ready
    EXPECT_GT(Growth(z, 0), 1.f);
    loop.Advance(1000);
    EXPECT_NEAR(Growth(z, 2), 2.f, 1e-4);
}

TEST_F(Zoom, ANewTextRestartsThePass) {
    Game::VertexZoom& z =
        Make("ABCDE",
             std::string(R"({"AutoPlay": true, "Duration": 0.5, "Interval": 0.1, )") + kLinearScale + "}");
    loop.Advance(400);
    TextOf(z).SetText("XY");
    loop.RunFrames(3);
    ASSERT_EQ(TextOf(z).textInfo().characterCount, 2);
    EXPECT_LT(Growth(z, 0), 1.2f);  // from time 0 again
    loop.Advance(1000);
    EXPECT_NEAR(Growth(z, 1), 2.f, 1e-4);
}

TEST_F(Zoom, LoopWaitsTheDelayBetweenPasses) {
    Game::VertexZoom& z =
        Make("AB", std::string(R"({"AutoPlay": true, "Loop": true, "Delay": 1, "Duration": 0.2,
        "Interval": 0.1, )") +
                       kLinearScale + "}");
    loop.Advance(900);
    EXPECT_FLOAT_EQ(Growth(z, 0), 1.f);  // the first delay
    loop.Advance(500);                   // the pass (0.3 s) is over
    EXPECT_NEAR(Growth(z, 1), 2.f, 1e-4);
    loop.Advance(800);
    EXPECT_NEAR(Growth(z, 0), 2.f, 1e-4);  // still waiting between passes
    loop.Advance(150);                     // 1 s after the pass ended at about 1.32 s
    EXPECT_LT(Growth(z, 0), 1.5f);         // the next pass began
}

TEST_F(Zoom, DisableAndDestroyEndEveryRoutine) {
    Game::VertexZoom& z = Make("ABCDE", std::string(R"({"AutoPlay": true, "Loop": true, "Duration": 0.5,
        "Interval": 0.1, )") + kLinearScale +
                                            "}");
    loop.Advance(100);
    z.Play();  // a second routine on the same meshes
    loop.Advance(200);
    EXPECT_GT(Growth(z, 0), 1.f);
    z.SetEnabled(false);
    EXPECT_FLOAT_EQ(Growth(z, 0), 1.f);
    loop.Advance(500);
    EXPECT_FLOAT_EQ(Growth(z, 0), 1.f);  // neither routine writes any more

    z.SetEnabled(true);
    z.Play();
    loop.Advance(200);
    Scene::GameObject::Destroy(&z.gameObject());
    loop.Advance(500);  // nothing left to touch the destroyed text
}
