/*
 * Checks the tween library against a virtual clock: values, callback times and lifetimes are
 * compared at chosen milliseconds, with no real waiting. A typical test builds objects, starts
 * tweens that then advance only as the loop runs frames, calls RunTo with a growing time and reads
 * the objects back. The groups cover sequences and loops, eases and curves, the kinds of target,
 * killing and links, callbacks and pausing, and coroutines that await a tween. Time only moves
 * forward, so the checks within a test depend on their order, and later parts of a test start from
 * the time and values the earlier ones left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

using Core::Vector3;
using Scene::GameObject;
using ::testing::ElementsAre;

namespace {

// Slack for values read in mid-flight, where float interpolation rounds. Many final values are
// compared with EXPECT_EQ instead, because a finished tween has to land on its end value exactly.
constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure names the axis that is off. An eps of 0 demands exact
// equality, which the tests use for final positions.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace

class TweenTest : public TweenFixture {};

// ------------------------------------------------------------------------------------------ sequences

TEST_F(TweenTest, SequenceReachesExactValuesAtExactTimes) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    auto* sprite = b.AddComponent<Scene::SpriteRenderer>();
    // Times are stored rather than a flag, so one vector shows both when the callback ran and how
    // often.
    std::vector<int> callbackAt;
    bool completed = false;

    // 0.0-1.0 a.x 0->10 | joined: 0.0-1.0 b.scaleX 1->3 | inserted: 0.25-0.75 alpha 1->0
    // 1.0-1.5 a.y 0->5 | interval to 1.75 | callback at 1.75
    Tween::NewSequence()
        .Append(Tween::LocalMoveX(a.transform(), 10, 1.0f).SetEase(Tween::Ease::Linear))
        .Join(Tween::ScaleX(b.transform(), 3, 1.0f).SetEase(Tween::Ease::Linear))
        .Append(Tween::LocalMoveY(a.transform(), 5, 0.5f).SetEase(Tween::Ease::Linear))
        .Insert(0.25f, Tween::Fade(*sprite, 0, 0.5f).SetEase(Tween::Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { callbackAt.push_back(NowMs()); })
        .OnComplete([&] { completed = true; });

    struct Check {
        int ms;
        float ax, ay, bScaleX, alpha;
    };
    // Rows must be in rising time, because RunTo never goes back. The row at 0 runs no frame and
    // sees the untouched objects; the one at 1740 is the last frame before the callback. At 500,
    // alpha is 0.25 s into its 0.5 s fade, hence 0.5, and at 1250 a.y is halfway to 5.
    const Check checks[] = {
        {0, 0, 0, 1, 1},     {250, 2.5f, 0, 1.5f, 1}, {500, 5, 0, 2, 0.5f}, {750, 7.5f, 0, 2.5f, 0},
        {1000, 10, 0, 3, 0}, {1250, 10, 2.5f, 3, 0},  {1500, 10, 5, 3, 0},  {1740, 10, 5, 3, 0},
    };
    for (const Check& c : checks) {
        RunTo(c.ms);
        SCOPED_TRACE(c.ms);
        EXPECT_NEAR(a.transform().localPosition().x, c.ax, kEps);
        EXPECT_NEAR(a.transform().localPosition().y, c.ay, kEps);
        EXPECT_NEAR(b.transform().localScale().x, c.bScaleX, kEps);
        EXPECT_NEAR(sprite->color().a, c.alpha, kEps);
    }
    EXPECT_TRUE(callbackAt.empty());
    EXPECT_FALSE(completed);
    // The appended parts add up to 1.0 + 0.5 + 0.25 = 1.75 s. The joined and inserted tweens run
    // beside them and do not lengthen the sequence.
    RunTo(1750);
    EXPECT_THAT(callbackAt, ElementsAre(1750));
    EXPECT_TRUE(completed);
    // Running on past the end shows that the callback does not repeat and that the finished
    // sequence is no longer counted as active.
    RunTo(2000);
    EXPECT_EQ(callbackAt.size(), 1u);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AppendedTweensOnOneValueStartWhereThePreviousEnded) {
    // The swing of a tile: rotations appended one after another, each from the angle the last reached.
    GameObject& tile = GameObject::Create("Tile");
    // Each step must take its start angle when it begins to play, not when it is appended. All
    // three are appended while the tile is at 0, so with a start taken then the second step would
    // run from 0 to -10 and read -5 at 150 ms. Starting from 20 it reads 20 - 15 = 5.
    auto seq = Tween::NewSequence();
    for (float angle : {20.f, -10.f, 0.f}) {
        seq.Append(Tween::LocalRotate(tile.transform(), {0, 0, angle}, 0.1f).SetEase(Tween::Ease::Linear));
    }
    RunTo(50);
    EXPECT_NEAR(tile.transform().localEulerAngles().z, 10, kEps);
    RunTo(150);
    EXPECT_NEAR(tile.transform().localEulerAngles().z, 5, kEps);
    RunTo(250);
    EXPECT_NEAR(tile.transform().localEulerAngles().z, -5, kEps);
    RunTo(300);
    EXPECT_EQ(tile.transform().localEulerAngles().z, 0);
    EXPECT_FALSE(seq.IsActive());
}

// Every case gets its own loop, so its clock starts at zero and ms is also the time played. One
// pass takes 1000 ms and goes from 0 to 10.
TEST(TweenLoops, RestartYoyoAndIncremental) {
    struct Case {
        Tween::LoopType type;
        int loops;
        int ms;
        float expected;
    };
    // Restart begins again at 0, Yoyo runs every second pass backwards, and Incremental adds the
    // change of each pass to the last. At 1500 ms these give 5, 5 and 10 + 5 = 15. A loop count of
    // -1 never ends: Yoyo at 3250 ms is a quarter into its fourth pass, a backward one, so it
    // reads 7.5.
    const Case cases[] = {
        {Tween::LoopType::Restart, 2, 1500, 5},      {Tween::LoopType::Restart, 2, 2000, 10},
        {Tween::LoopType::Yoyo, 2, 1500, 5},         {Tween::LoopType::Yoyo, 2, 1250, 7.5f},
        {Tween::LoopType::Yoyo, 2, 2000, 0},         {Tween::LoopType::Incremental, 3, 1500, 15},
        {Tween::LoopType::Incremental, 3, 3000, 30}, {Tween::LoopType::Yoyo, -1, 3250, 7.5f},
        {Tween::LoopType::Restart, -1, 4250, 2.5f},
        // Exactly on a loop's end: the next loop has begun.
        {Tween::LoopType::Restart, 2, 1000, 0},      {Tween::LoopType::Yoyo, 2, 1000, 10},
        {Tween::LoopType::Incremental, 3, 1000, 10}, {Tween::LoopType::Restart, -1, 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " loops " + std::to_string(c.loops) + " at " +
                     std::to_string(c.ms));
        Loop::MainLoop local;
        local.SetTargetFrameRate(100);
        float value = 0;
        auto t = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.0f)
                     .SetEase(Tween::Ease::Linear)
                     .SetLoops(c.loops, c.type);
        while (local.Now(Loop::TimeKind::Game) < int64_t{c.ms} * 1000) {
            local.RunFrame();
        }
        EXPECT_NEAR(value, c.expected, kEps);
        // An endless tween is active at any time, a finite one only before its last pass ends. Two
        // loops checked at 2000 ms must be over, while three loops at 1000 ms must still be
        // running.
        EXPECT_EQ(t.IsActive(), c.loops < 0 || c.ms < c.loops * 1000);
    }
}

// The callback sits at the very start of the sequence, so it runs once as each 0.4 s pass begins.
TEST_F(TweenTest, LoopingSequenceReplaysItsChildrenAndCallbacks) {
    GameObject& a = GameObject::Create("A");
    int calls = 0;
    Tween::NewSequence()
        .AppendCallback([&] { ++calls; })
        .Append(Tween::LocalMoveX(a.transform(), 4, 0.4f).SetEase(Tween::Ease::Linear))
        .SetLoops(3, Tween::LoopType::Restart);
    RunTo(10);
    EXPECT_EQ(calls, 1);
    RunTo(400);  // exactly the end of the first pass: the second has begun
    EXPECT_EQ(calls, 2);
    // The new pass has already put the child back at its start value, so x reads 0 here and not 4.
    EXPECT_EQ(a.transform().localPosition().x, 0);
    RunTo(500);  // second pass, 0.1 s in
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(a.transform().localPosition().x, 1, kEps);
    // 3 x 400 ms is the end of the whole sequence. No fourth pass begins, so x stays at 4 and the
    // callback count at 3.
    RunTo(1200);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(a.transform().localPosition().x, 4);
}

// ----------------------------------------------------------------------------------- eases and curves

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, up to and including Curve. An ease added after Curve would not be
    // covered by this loop.
    for (int e = 0; e <= static_cast<int>(Tween::Ease::Curve); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Tween::Evaluate(static_cast<Tween::Ease>(e), 0.f), 0.f);
        EXPECT_EQ(Tween::Evaluate(static_cast<Tween::Ease>(e), 1.f), 1.f);
    }
}

// Expected values are written out as formulas, separately from the library's own code, so a wrong
// constant or a swapped in/out pair shows up.
TEST(Ease, KnownValues) {
    using E = Tween::Ease;
    struct Case {
        E ease;
        float t, expected;
    };
    // The in-out eases are the in shape at half size up to 0.5, then its mirror: InOutQuad at 0.25
    // is 2 x 0.0625 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. In-bounce is one minus
    // out-bounce at 1 - t, so at 0.5 the two use the same point and add up to 1.
    const Case cases[] = {
        {E::Linear, 0.3f, 0.3f},
        {E::InSine, 0.5f, 1 - std::cos(0.5f * 1.5707963f)},
        {E::OutSine, 0.5f, std::sin(0.5f * 1.5707963f)},
        {E::InOutSine, 0.25f, 0.5f * (1 - std::cos(0.25f * 3.1415927f))},
        {E::InQuad, 0.5f, 0.25f},
        {E::OutQuad, 0.5f, 0.75f},
        {E::InOutQuad, 0.25f, 0.125f},
        {E::InOutQuad, 0.75f, 0.875f},
        {E::InCubic, 0.5f, 0.125f},
        {E::OutCubic, 0.5f, 0.875f},
        {E::InOutCubic, 0.25f, 0.0625f},
        {E::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {E::OutCirc, 0.5f, std::sqrt(0.75f)},
        {E::InBack, 0.5f, 0.125f * (2.70158f) - 0.25f * 1.70158f},
        {E::OutBack, 0.5f, 1 + (-0.125f) * 2.70158f + 0.25f * 1.70158f},
        {E::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {E::InBounce, 0.5f, 1 - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Tween::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back overshoots on the far side of the range; out-back peaks about 10% past the end.
    EXPECT_LT(Tween::Evaluate(E::InBack, 0.2f), 0.f);
    // By the formula used in the table, 0.7 gives 1 - 0.027 x 2.70158 + 0.09 x 1.70158, about
    // 1.08, which clears the 1.05 bound.
    EXPECT_GT(Tween::Evaluate(E::OutBack, 0.7f), 1.05f);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    GameObject& o = GameObject::Create("O");
    // No SetEase here on purpose. Out-quad at half time is 1 - 0.5 x 0.5 = 0.75, so the scale has
    // covered 0.75 of its change of 2 and reads 2.5; a linear default would read 2.
    Tween::Scale(o.transform(), 3.f, 1.0f);
    RunTo(500);
    EXPECT_NEAR(o.transform().localScale().x, 1 + 2 * 0.75f, kEps);
}

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    // The line runs from value 1 at time 0 to 0.9 at time 1. Outside its keys the curve holds the
    // nearest end value and does not extend the slope.
    const auto line = Tween::AnimationCurve::Linear(0, 1, 1, 0.9f);
    EXPECT_NEAR(line.Evaluate(0.5f), 0.95f, 1e-6f);
    EXPECT_EQ(line.Evaluate(-1), 1.f);
    EXPECT_EQ(line.Evaluate(2), 0.9f);

    // Flat tangents at both ends give 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const auto smooth = Tween::AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep

    // Keys out of order are sorted; a three-key curve passes through its middle key.
    Tween::AnimationCurve peak({{1, 0}, {0, 0}, {0.5f, 2}});
    EXPECT_NEAR(peak.Evaluate(0.5f), 2, 1e-6f);
    // A curve without keys evaluates to 0 rather than failing.
    EXPECT_EQ(Tween::AnimationCurve().Evaluate(0.3f), 0.f);

    // Two keys, value 0 at time 0 and value 2 at time 1, each written as an array of four numbers;
    // halfway between them the value is 1.
    EXPECT_NEAR(
        Tween::AnimationCurve::FromJson(nlohmann::json::parse("[[0,0,0,2],[1,2,2,0]]")).Evaluate(0.5f), 1,
        1e-6f);
    // A key needs more than a time, and the root has to be an array. Both mistakes are reported as
    // invalid_argument.
    EXPECT_THROW(Tween::AnimationCurve::FromJson(nlohmann::json::parse("[[0]]")), std::invalid_argument);
    EXPECT_THROW(Tween::AnimationCurve::FromJson(nlohmann::json::parse("{}")), std::invalid_argument);
}

TEST_F(TweenTest, CurveEaseShapesTheTween) {
    GameObject& o = GameObject::Create("O");
    // Rises to the end by mid-time, then comes back to 0.5 of the change: the curve need not end at 1.
    Tween::AnimationCurve curve({{0, 0}, {0.5f, 1}, {1, 0.5f}});
    // The scale goes from 1 towards 3, a change of 2, multiplied by the curve. At 500 ms the curve
    // is 1, giving 3; at the end it is 0.5, giving 1 + 2 x 0.5 = 2. The last value therefore comes
    // from the curve and not from the nominal target.
    Tween::Scale(o.transform(), 3.f, 1.0f).SetEase(curve);
    RunTo(500);
    EXPECT_NEAR(o.transform().localScale().x, 3, kEps);
    RunTo(1000);
    EXPECT_NEAR(o.transform().localScale().x, 2, kEps);
}

// -------------------------------------------------------------------------------------------- targets

TEST(TweenRotation, Modes) {
    struct Case {
        float startZ, endZ;
        Tween::RotateMode mode;
        bool relative;
        float midZ, finalZ;
    };
    // Angles are not wrapped back into 0 to 360. From 350 to 10 the short way is +20, so the tween
    // passes 360 and ends at 370; from 10 to 350 it is -20, which passes 0 and ends at -10. In the
    // relative case the 90 is added to the start: 30 + 90 = 120, with 30 + 45 = 75 on the way.
    const Case cases[] = {
        {350, 10, Tween::RotateMode::Fast, false, 360, 370},          // the short way, through 360
        {10, 350, Tween::RotateMode::Fast, false, 0, -10},            // the short way back
        {0, 720, Tween::RotateMode::FastBeyond360, false, 360, 720},  // two full turns
        {30, 90, Tween::RotateMode::Fast, true, 75, 120},             // relative: 90 more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startZ) + " -> " + std::to_string(c.endZ));
        Loop::MainLoop local;
        local.SetTargetFrameRate(100);
        // The scene manager is built on this loop and declared after it, so it is destroyed first.
        Scene::SceneManager sm(local);
        GameObject& o = GameObject::Create("O");
        o.transform().SetLocalEulerAngles({0, 0, c.startZ});
        Tween::LocalRotate(o.transform(), {0, 0, c.endZ}, 1.0f, c.mode)
            .SetEase(Tween::Ease::Linear)
            .SetRelative(c.relative);
        // 50 frames of 10 ms reach the middle of the 1 s turn. The next 60 go 100 ms past the end,
        // so the final angle must also hold once the tween is over.
        local.RunFrames(50);
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.midZ, kEps);
        local.RunFrames(60);
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.finalZ, kEps);
    }
}

TEST_F(TweenTest, AxisAnchoredColourAndAlphaTargets) {
    GameObject& ui = GameObject::Create("UI", nullptr, Scene::TransformKind::Rect);
    auto* rect = ui.rectTransform();
    // The y value differs from x so that the later check can tell that the x tween left y alone.
    rect->SetAnchoredPosition({100, 200});
    GameObject& w = GameObject::Create("W");
    w.transform().SetPosition({1, 2, 3});
    auto* sprite = w.AddComponent<Scene::SpriteRenderer>();
    auto* group = ui.AddComponent<Scene::CanvasGroup>();
    int count = 0;

    Tween::AnchorPosX(*rect, 300, 1).SetEase(Tween::Ease::Linear);
    Tween::MoveZ(w.transform(), 13, 1).SetEase(Tween::Ease::Linear);
    // The sprite starts opaque white. Red and alpha go from 1 to 0 and read 0.5 at the middle,
    // while blue is 1 at both ends and must not dip.
    Tween::Color(*sprite, Core::Color(0, 0, 1, 0), 1).SetEase(Tween::Ease::Linear);
    Tween::Fade(*group, 0, 1).SetEase(Tween::Ease::Linear);
    // The getter supplies the start value and the setter receives whole numbers, so count goes
    // from 0 to 10 and is 5 at half time.
    Tween::To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Tween::Ease::Linear);
    RunTo(500);
    EXPECT_NEAR(rect->anchoredPosition().x, 200, kEps);
    EXPECT_NEAR(rect->anchoredPosition().y, 200, kEps);
    ExpectNear(w.transform().position(), {1, 2, 8});
    EXPECT_NEAR(sprite->color().r, 0.5f, kEps);
    EXPECT_NEAR(sprite->color().b, 1.f, kEps);
    EXPECT_NEAR(sprite->color().a, 0.5f, kEps);
    EXPECT_NEAR(group->alpha(), 0.5f, kEps);
    EXPECT_EQ(count, 5);
}

TEST_F(TweenTest, FromShowsTheGivenValueAtOnceAndEndsAtTheCurrentOne) {
    GameObject& o = GameObject::Create("O");
    auto* sprite = o.AddComponent<Scene::SpriteRenderer>();
    // From turns the tween round: the given 0 becomes the start and the sprite's present alpha of
    // 1 becomes the end. The start is written during this call, so the next check passes before
    // any frame has run.
    Tween::Fade(*sprite, 0, 0.2f).From();
    EXPECT_EQ(sprite->color().a, 0.f);
    RunTo(200);
    EXPECT_EQ(sprite->color().a, 1.f);
}

TEST_F(TweenTest, PunchAndShakeEndExactlyAtTheStartValue) {
    // A fixed seed makes the shakes take the same course in every run.
    Core::Randoms::Seed(7);
    GameObject& o = GameObject::Create("O");
    // These fractions have no exact float form, so adding an offset and taking it away again could
    // leave a rounding error. The exact comparisons below pass only if the start value itself is
    // written back at the end.
    const Vector3 position(1.3f, -2.7f, 10);
    const Vector3 scale(1.1f, 0.9f, 1);
    const Vector3 euler(0, 15, 33);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.transform().SetLocalEulerAngles(euler);

    using Make = Tween::Tweener (*)(Scene::Transform&);
    // The lambdas capture nothing, so they convert to plain function pointers and a table row can
    // hold them.
    struct Case {
        const char* name;
        Make make;
        Vector3 (*read)(const Scene::Transform&);
        Vector3 start;
    };
    auto pos = [](const Scene::Transform& t) { return t.localPosition(); };
    auto scl = [](const Scene::Transform& t) { return t.localScale(); };
    auto rot = [](const Scene::Transform& t) { return t.localEulerAngles(); };
    // All rows run one after another on the same object, so one that failed to restore its value
    // would upset a later row that reads it. A length of 0.333 s ends between two 10 ms frames,
    // which also checks the landing when the last frame oversteps the end.
    const Case cases[] = {
        {"punch scale (a new tile)",
         [](Scene::Transform& t) {
             return Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.12f, 1, 0);
         },
         scl, scale},
        {"punch rotation (an upgrade)",
         [](Scene::Transform& t) {
             return Tween::PunchRotation(t, {0, 90, 0}, 0.333f, 1, 0);
         },
         rot, euler},
        {"punch position, elastic",
         [](Scene::Transform& t) {
             return Tween::PunchPosition(t, {0, 1, 0}, 0.5f, 10, 1);
         },
         pos, position},
        {"shake position (a wrong pick)",
         [](Scene::Transform& t) {
             return Tween::ShakePosition(t, 0.333f, {0.1f, 0.1f, 0}, 100, 45, true);
         },
         pos, position},
        {"shake rotation, no fade",
         [](Scene::Transform& t) {
             return Tween::ShakeRotation(t, 0.4f, {0, 0, 30}, 10, 90, false);
         },
         rot, euler},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int startMs = NowMs();
        Tween::Tweener t = c.make(o.transform());
        bool moved = false;
        while (t.IsActive()) {
            loop.RunFrame();
            // The flag has to be sticky, since the value is back at its start when the loop ends.
            // Without it, a tween that did nothing would pass.
            moved = moved || !(c.read(o.transform()) == c.start);
            // ASSERT leaves the test, where EXPECT would let a tween that never ends spin here for
            // ever. The longest row lasts 0.5 s, so 1000 ms is ample.
            ASSERT_LT(NowMs() - startMs, 1000);
        }
        EXPECT_TRUE(moved);
        const Vector3 end = c.read(o.transform());
        EXPECT_EQ(end.x, c.start.x);
        EXPECT_EQ(end.y, c.start.y);
        EXPECT_EQ(end.z, c.start.z);
    }
    // A shake with no z strength stays on its plane.
    Tween::ShakePosition(o.transform(), 0.3f, {0.5f, 0.5f, 0}, 30, 90, true);
    // 30 frames of 10 ms cover the whole 0.3 s shake, and z is compared exactly in each of them.
    for (int i = 0; i < 30; ++i) {
        loop.RunFrame();
        EXPECT_EQ(o.transform().localPosition().z, position.z);
    }
}

TEST_F(TweenTest, PathPassesThroughItsWaypointsAndEndsOnTheLast) {
    GameObject& orb = GameObject::Create("Orb");
    orb.transform().SetPosition({0, 0, 10});
    // The orb's own position is the start of the path and is not listed. Every point has z = 10,
    // so any drift in z would come from the curve calculation.
    const std::vector<Vector3> waypoints = {{2, 3, 10}, {5, 1, 10}, {8, 4, 10}};
    Tween::Path(orb.transform(), waypoints, 1.0f, 10).SetEase(Tween::Ease::Linear);
    // The shortest distance seen so far to each waypoint, starting from a value larger than any
    // real one.
    std::vector<float> closest(waypoints.size(), 1e9f);
    float lastStep = -1;
    Vector3 last = orb.transform().position();
    float longest = 0, shortest = 1e9f;
    // 100 frames of 10 ms are exactly the 1 s of the path, so the last frame lands on its end.
    for (int i = 0; i < 100; ++i) {
        loop.RunFrame();
        const Vector3 p = orb.transform().position();
        for (size_t w = 0; w < waypoints.size(); ++w) {
            closest[w] = std::min(closest[w], Vector3::Distance(p, waypoints[w]));
        }
        EXPECT_EQ(p.z, 10.f);
        lastStep = Vector3::Distance(p, last);
        // The straight lines between the points add up to about 11.45 units, so a frame covers at
        // least 0.11 on average.
        longest = std::max(longest, lastStep);
        shortest = std::min(shortest, lastStep);
        last = p;
    }
    for (float d : closest) {
        // Frames rarely fall exactly on a waypoint. With steps of about 0.115 the nearest frame
        // can be about 0.06 away, so the bound is a little above half a step.
        EXPECT_LT(d, 0.08f);
    }
    ExpectNear(orb.transform().position(), waypoints.back(), 0);
    // Even speed along the curve: no frame covers much more ground than another.
    EXPECT_LT(longest, shortest * 1.3f);
}

// -------------------------------------------------------------------------------------------- killing

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float expectedX;
        int completions;
    };
    // At half time x is 5. Kill(false) leaves it there without a completion, Kill(true) jumps to
    // 10 and reports one. The clock runs on between the two cases, so the times below are taken
    // relative to NowMs().
    for (const Case& c : {Case{false, 5, 0}, Case{true, 10, 1}}) {
        SCOPED_TRACE(c.complete);
        GameObject& o = GameObject::Create("O");
        int completions = 0;
        auto t = Tween::LocalMoveX(o.transform(), 10, 1.0f).SetEase(Tween::Ease::Linear).OnComplete([&] {
            ++completions;
        });
        RunTo(NowMs() + 500);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(o.transform().localPosition().x, c.expectedX, kEps);
        // Another second goes well past the tween's natural end, where a tween still alive would
        // have reached 10.
        RunTo(NowMs() + 1000);
        EXPECT_NEAR(o.transform().localPosition().x, c.expectedX, kEps)
            << "a killed tween writes nothing more";
        EXPECT_EQ(completions, c.completions);
        t.Kill(true);  // idempotent
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, KillWithCompletionJumpsASequenceAndAnEndlessLoopToTheirEnds) {
    GameObject& coin = GameObject::Create("Coin");
    // The scale is changed twice: to 0.9 alongside the move, then to 0 from 1.2 s to 1.4 s.
    // Completing early must apply the children in time order, or the earlier 0.9 could overwrite
    // the final 0.
    auto flight = Tween::NewSequence()
                      .Append(Tween::Move(coin.transform(), {5, 5, 0}, 1.2f))
                      .Insert(0, Tween::Scale(coin.transform(), 0.9f, 1.2f))
                      .Append(Tween::Scale(coin.transform(), 0.f, 0.2f));
    RunTo(300);
    flight.Kill(true);
    ExpectNear(coin.transform().position(), {5, 5, 0}, 0);
    ExpectNear(coin.transform().localScale(), {0, 0, 0}, 0);

    GameObject& tile = GameObject::Create("Tile");
    auto pulse = Tween::Scale(tile.transform(), 2.f, 0.5f)
                     .SetEase(Tween::Ease::Linear)
                     .SetLoops(-1, Tween::LoopType::Yoyo);
    RunTo(NowMs() + 700);  // on the way back of the second loop
    // An endless loop has no last pass, so completion goes to the end of the current one. After
    // 700 ms the scale is 200 ms into the way back, at 2 - 0.4 = 1.6, and that pass ends at 1.
    pulse.Kill(true);
    EXPECT_EQ(tile.transform().localScale().x, 1.f) << "the end of the current (backwards) loop";
}

TEST_F(TweenTest, KillByTargetAndById) {
    GameObject& tile = GameObject::Create("Tile");
    GameObject& other = GameObject::Create("Other");
    auto* outline = tile.AddComponent<Scene::SpriteRenderer>();
    auto onTile = Tween::Scale(tile.transform(), 2.f, 1);
    auto onOutline = Tween::Fade(*outline, 0, 1);
    auto onOther = Tween::Scale(other.transform(), 2.f, 1);
    auto swing = Tween::NewSequence().Append(Tween::LocalRotate(tile.transform(), {0, 0, 20}, 1));
    int key = 0;
    auto byText = Tween::Float(0, 1, 1, [](float) {}).SetId("RewardAnim");
    // The id is the address of key, a pointer that matches only itself; its value of 0 plays no
    // part.
    auto byObject = Tween::Float(0, 1, 1, [](float) {}).SetId(&key);

    // Returns how many tweens were killed. It is 1 although the swing also turns this transform,
    // and the fade on the same object's sprite survives too, because its target is the sprite
    // component.
    EXPECT_EQ(Tween::Kill(&tile.transform()), 1);
    EXPECT_EQ(Tween::Kill(outline), 1);
    EXPECT_FALSE(onTile.IsActive());
    EXPECT_FALSE(onOutline.IsActive());
    EXPECT_TRUE(onOther.IsActive());
    EXPECT_TRUE(swing.IsActive()) << "killing by target does not reach into sequences";

    EXPECT_EQ(Tween::Kill("RewardAnim"), 1);
    EXPECT_FALSE(byText.IsActive());
    EXPECT_TRUE(byObject.IsActive());
    EXPECT_EQ(Tween::Kill(&key), 1);
    EXPECT_FALSE(byObject.IsActive());
    EXPECT_EQ(Tween::Kill("nothing"), 0);
    // Only the scale on the other tile and the swing sequence are left by now.
    EXPECT_EQ(Tween::KillAll(), 2);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
    GameObject& owner = GameObject::Create("Owner");
    float value = 0;
    bool completed = false;
    // This tween writes to a local variable and has no scene object as its target, so SetLink is
    // its only tie to the owner.
    auto t = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.0f)
                 .SetLink(owner)
                 .OnComplete([&] { completed = true; });
    RunTo(300);
    const float before = value;
    EXPECT_GT(before, 0.f);
    GameObject::Destroy(&owner);
    // The tween would have ended at 1000 ms. Running beyond that shows that it stopped early,
    // short of 1 and without a completion.
    RunTo(1500);
    EXPECT_FALSE(t.IsActive());
    EXPECT_LT(value, 1.f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TweenOnADestroyedTargetStopsQuietly) {
    Core::LogCapture log;
    GameObject& o = GameObject::Create("O");
    auto* sprite = o.AddComponent<Scene::SpriteRenderer>();
    // The first two tweens have no link and must end because their own target is gone. The
    // sequence is tied to the object by SetLink.
    auto move = Tween::Move(o.transform(), {5, 0, 0}, 1.0f);
    auto fade = Tween::Fade(*sprite, 0, 1.0f);
    auto seq = Tween::NewSequence().Append(Tween::Scale(o.transform(), 2.f, 1.0f)).SetLink(o);
    RunTo(200);
    GameObject::Destroy(&o);
    RunTo(1200);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // A target that disappears in mid-tween is an ordinary event and must not leave a warning in
    // the log.
    EXPECT_FALSE(log.Any(Core::LogLevel::Warning));
}

// ------------------------------------------------------------------------------ callbacks and pausing

TEST_F(TweenTest, DelayCallbacksAndPause) {
    std::vector<std::string> events;
    float value = 0;
    auto t = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f)
                 .SetEase(Tween::Ease::Linear)
                 .SetDelay(0.2f)
                 .OnStart([&] { events.push_back("start@" + std::to_string(NowMs())); })
                 .OnComplete([&] { events.push_back("complete@" + std::to_string(NowMs())); });
    // The last frame before the 0.2 s delay is over, so OnStart must not have run: it marks the
    // end of the delay, not the creation of the tween.
    RunTo(190);
    EXPECT_TRUE(events.empty());
    RunTo(450);  // 0.25 s played
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A pause of 1000 ms, longer than what is left of the tween, which would finish if paused time
    // counted.
    RunTo(1450);
    EXPECT_NEAR(value, 0.5f, kEps) << "a paused tween holds still";
    t.Play();
    // 0.25 s of the 0.5 s was left, so completion falls at 1450 + 250 = 1700 ms.
    RunTo(1700);
    EXPECT_THAT(events, ElementsAre("start@200", "complete@1700"));
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndEndsOnlyItsTween) {
    Core::LogCapture log;
    float a = 0, b = 0;
    // The exception is raised inside a frame and must not leave RunFrame, or RunTo below would end
    // the test. The second tween has to reach its end in spite of it.
    auto bad = Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.f, 1).OnUpdate([] {
        throw std::runtime_error("boom");
    });
    auto good = Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.f, 0.1f);
    RunTo(200);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(b, 1.f);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Exception, "boom"));
}

// --------------------------------------------------------------------------------------------- awaits

namespace {

// The handle is copied into the coroutine's frame, but doneAt and loop are bare pointers, so what
// they point to must outlive the task.
Async::Task<> AwaitTween(Tween::Handle t, std::vector<int>* doneAt, const Loop::MainLoop* loop) {
    co_await t;
    doneAt->push_back(static_cast<int>(loop->Now(Loop::TimeKind::Game) / 1000));
}

Async::Task<> AwaitWithToken(Tween::Handle t, Async::CancellationToken token, bool* resumed) {
    // Cancelling the token kills the tween and resumes here normally, so the line after the wait
    // runs in that case too.
    co_await t.AwaitForCompletion(token);
    *resumed = true;
}

// frame is held by the task's frame: its use count shows whether the frame is still there.
Async::Task<> AwaitHolding(Tween::Handle t, std::shared_ptr<int> frame, bool* resumed) {
    co_await t;
    *resumed = frame != nullptr;
}

}  // namespace

TEST_F(TweenTest, AwaitingResumesOnCompletionOrKill) {
    GameObject& o = GameObject::Create("O");
    std::vector<int> doneAt;
    // 0.3 s of scaling and 0.2 s of interval: the await has to last until 500 ms, past the point
    // where the scale is already done.
    auto seq = Tween::NewSequence().Append(Tween::Scale(o.transform(), 2.f, 0.3f)).AppendInterval(0.2f);
    auto task = Async::Start(AwaitTween(seq, &doneAt, &loop));
    RunTo(490);
    EXPECT_TRUE(doneAt.empty());
    RunTo(500);
    EXPECT_THAT(doneAt, ElementsAre(500));
    EXPECT_EQ(o.transform().localScale().x, 2.f);

    auto killed = Tween::Scale(o.transform(), 1.f, 1.0f);
    auto task2 = Async::Start(AwaitTween(killed, &doneAt, &loop));
    RunTo(600);
    killed.Kill();
    // No frame is run between Kill and this check, so the waiting task must resume inside the Kill
    // call itself.
    EXPECT_THAT(doneAt, ElementsAre(500, 600)) << "resumes at once when killed";
    EXPECT_TRUE(task2.IsDone());

    // Awaiting a tween that is already over goes on at once.
    auto task3 = Async::Start(AwaitTween(killed, &doneAt, &loop));
    EXPECT_TRUE(task3.IsDone());
}

TEST_F(TweenTest, ATaskScopeGoneMidAwaitNeverResumesAndLeavesTheTweenRunning) {
    GameObject& o = GameObject::Create("O");
    auto frame = std::make_shared<int>(0);
    bool resumed = false;
    {
        Async::TaskScope scope;
        scope.Start(AwaitHolding(Tween::Scale(o.transform(), 2.f, 0.3f), frame, &resumed));
        RunTo(100);
        // One count is the test's own pointer, the other the copy held by the suspended task.
        // Leaving the block destroys the scope and the task with it, which brings the count back
        // to 1.
        EXPECT_EQ(frame.use_count(), 2);
    }
    EXPECT_EQ(frame.use_count(), 1);
    // The tween would have woken its waiter at 300 ms. Going past that shows that the end of the
    // tween no longer touches the destroyed frame.
    RunTo(400);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(o.transform().localScale().x, 2.f) << "the tween is not the task's";

    // A component's tasks end with its object.
    GameObject& host = GameObject::Create("Host");
    host.transform().Tasks().Start(AwaitHolding(Tween::Scale(o.transform(), 3.f, 0.3f), frame, &resumed));
    RunTo(500);
    EXPECT_EQ(frame.use_count(), 2);
    GameObject::Destroy(&host);
    // The count is read only after one more frame, which gives the destruction of the host time to
    // take its tasks down.
    loop.RunFrame();
    EXPECT_EQ(frame.use_count(), 1);
    RunTo(900);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(o.transform().localScale().x, 3.f);
}

TEST_F(TweenTest, AwaitingAKilledTweenWithATokenCompletesQuietly) {
    GameObject& coin = GameObject::Create("Coin");
    Async::CancellationSource cts;
    bool resumed = false;
    bool completed = false;
    auto birth = Tween::Move(coin.transform(), {3, 0, 0}, 0.3f).SetEase(Tween::Ease::Linear).OnComplete([&] {
        completed = true;
    });
    auto task = Async::Start(AwaitWithToken(birth, cts.Token(), &resumed));
    RunTo(150);
    // Cancel does its work before it returns: the next checks run without a frame in between. At
    // 150 of 300 ms the linear move has covered half of 3, hence x = 1.5.
    cts.Cancel();
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(task.IsDone());
    EXPECT_NO_THROW(task.Result()) << "cancellation ends the wait without an error";
    EXPECT_FALSE(birth.IsActive());
    EXPECT_NEAR(coin.transform().position().x, 1.5f, kEps) << "killed where it stands";
    // Past the natural end at 300 ms, where an uncancelled move would have reached 3 and run
    // OnComplete.
    RunTo(500);
    EXPECT_NEAR(coin.transform().position().x, 1.5f, kEps);
    EXPECT_FALSE(completed);

    // A token cancelled before the wait kills the tween at once.
    auto second = Tween::Move(coin.transform(), {9, 0, 0}, 0.3f);
    bool resumed2 = false;
    // The source stays cancelled after the first part, so its token is already cancelled when this
    // wait begins.
    auto task2 = Async::Start(AwaitWithToken(second, cts.Token(), &resumed2));
    EXPECT_TRUE(resumed2);
    EXPECT_FALSE(second.IsActive());

    // Without cancellation it completes with the tween.
    Async::CancellationSource idle;
    bool resumed3 = false;
    auto third = Tween::Move(coin.transform(), {4, 0, 0}, 0.3f);
    auto task3 = Async::Start(AwaitWithToken(third, idle.Token(), &resumed3));
    // This source is never cancelled, so the wait lasts the full 0.3 s and the coin reaches its
    // target exactly.
    RunTo(NowMs() + 300);
    EXPECT_TRUE(resumed3);
    EXPECT_EQ(coin.transform().position().x, 4.f);
}

TEST_F(TweenTest, DestroyingAnAwaitingTaskLeavesTheTweenRunning) {
    GameObject& o = GameObject::Create("O");
    std::vector<int> doneAt;
    auto t = Tween::Scale(o.transform(), 2.f, 0.2f);
    {
        // The task is destroyed at the end of this block, while still waiting and before any frame
        // has run.
        auto task = Async::Start(AwaitTween(t, &doneAt, &loop));
    }  // the waiting frame is gone: the tween must not resume it
    // The tween ends at 200 ms. It must still reach its value, while doneAt stays empty because
    // nobody is waiting any more.
    RunTo(300);
    EXPECT_TRUE(doneAt.empty());
    EXPECT_EQ(o.transform().localScale().x, 2.f);
}
