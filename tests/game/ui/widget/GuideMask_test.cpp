/*
 * Tests the mask that cuts a hole around a target and places a hand, a message box and a tap
 * button for a guide step. The fixture builds a small stage from JSON, initialises the mask once,
 * and each step is started with Play on a target found by path. The tests then read back the
 * corners of the hole, the positions of the parts and the count of mesh rebuilds. The mask
 * publishes itself through a static pointer, so the stage is torn down completely after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ui/widget/GuideMask.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/ScreenFixture.h"

namespace {

// A stage at the origin, away from the UI root, so local and world units agree to the last bit: a
// 1080x1920 mask centred on the stage and a 300x100 target whose point is (100, 200).
constexpr const char* kStage = R"({
  "name": "Stage", "rect": {"sizeDelta": [1080, 1920]},
  "children": [
    {"name": "Mask", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "GuideMask", "fields": {"color": "#000000b3", "GuideHand": "Hand",
                     "TargetButton": "TargetButton", "GuideText": "Info/Text", "GuideInfo": "Info"}}],
     "children": [
       {"name": "TargetArea", "rect": {"sizeDelta": [10, 10]}},
       {"name": "Hand", "rect": {"sizeDelta": [60, 60]}, "components": [{"type": "Image"}]},
       {"name": "TargetButton", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image"}, {"type": "Button"}]},
       {"name": "Info", "rect": {"sizeDelta": [400, 120]},
        "children": [{"name": "Text", "rect": {}, "components": [{"type": "Text"}]}]}
     ]},
    {"name": "Target", "rect": {"anchoredPosition": [100, 200], "sizeDelta": [300, 100]}},
    {"name": "Holder", "rect": {"anchoredPosition": [100, 200], "sizeDelta": [200, 80]},
     "children": [
       {"name": "Stretched", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10]}}
     ]},
    {"name": "Corner", "rect": {"pivot": [0, 0], "sizeDelta": [300, 100]}}
  ]
})";

class GuideMaskTest : public UiTest::ScreenFixture {
protected:
    GuideMaskTest() {
        auto parsed = Scene::Template::Parse(kStage, "guide stage");
        EXPECT_TRUE(parsed.ok()) << parsed.status().message();
        // No parent is passed, so the stage stays outside the UI root and its own scaling.
        stage = Scene::Instantiate(parsed.value_or(nullptr));
        mask = stage->transform().Find("Mask")->gameObject().GetComponent<Game::GuideMask>();
        mask->Init();
    }
    // The frame carries out the destruction here, so the next test does not start with this mask
    // still registered in the static pointer.
    ~GuideMaskTest() override {
        Scene::GameObject::Destroy(stage);
        loop.RunFrame();
    }
    Scene::RectTransform& Rect(const char* path) {
        return *stage->transform().Find(path)->gameObject().rectTransform();
    }
    // The second pair is the pivot of the hand, the same for all steps here; the first belongs to
    // the message box.
    void Play(const char* target, const std::string& message, Core::Vector2 pivot, Core::Vector2 offset) {
        mask->Play(Rect(target), message, pivot, {1, 0.85f}, offset);
    }
    // The size and the centre come from the two corners the mask keeps, so they describe the hole
    // and not the target's rectangle.
    Core::Vector2 Size() { return mask->TargetMax() - mask->TargetMin(); }
    Core::Vector2 Centre() { return (mask->TargetMax() + mask->TargetMin()) * 0.5f; }

    Scene::GameObject* stage = nullptr;
    Game::GuideMask* mask = nullptr;
};

// Only a pivot y of exactly 1 moves the box down; 0.999 and 2 leave it at the point. The drop is
// the height of the hole including the offset: 200 - 100 = 100 without one, and 200 - (100 + 10) =
// 90 with an offset of 10.
TEST_F(GuideMaskTest, TheMessageBoxSitsAtThePointOrOneHoleHeightBelowForPivotYOne) {
    struct Case {
        const char* message;
        Core::Vector2 pivot;
        Core::Vector2 offset;
        float boxY;  // the target's point is at y 200
    };
    const Case kCases[] = {
        {"Tap here", {0.55f, 2}, {0, 0}, 200},
        {"Tap here", {0.5f, 0.999f}, {0, 0}, 200},
        {"Tap here", {0.5f, 1}, {0, 0}, 100},    // one hole height below
        {"Tap here", {0.5f, 1}, {20, 10}, 90},   // the enlarged hole's height
        {"", {0.5f, 1}, {0, 0}, 100},            // no message: hidden, yet placed and set
    };
    Scene::GameObject& info = stage->transform().Find("Mask/Info")->gameObject();
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.message << "\" pivot.y " << c.pivot.y);
        // The box is moved away first, so a position left by the previous case cannot satisfy the
        // checks.
        Rect("Mask/Info").SetLocalPosition({-1, -1, 0});
        Play("Target", c.message, c.pivot, c.offset);
        EXPECT_TRUE(mask->gameObject().activeSelf());
        EXPECT_EQ(info.activeSelf(), c.message[0] != '\0');
        EXPECT_EQ(Rect("Mask/Info").pivot(), c.pivot);
        EXPECT_FLOAT_EQ(info.transform().localPosition().x, 100);
        EXPECT_FLOAT_EQ(info.transform().localPosition().y, c.boxY);
        EXPECT_EQ(stage->transform().Find("Mask/Info/Text")->gameObject().GetComponent<::UI::Text>()->text(),
                  c.message);
        // The hand hangs half a hole below the point, on its own pivot.
        EXPECT_EQ(Rect("Mask/Hand").pivot(), (Core::Vector2{1, 0.85f}));
        // Without an offset the hand is at 200 - 50 = 150, and with an offset of 10 at 200 - 55 =
        // 145.
        EXPECT_FLOAT_EQ(Rect("Mask/Hand").localPosition().y, 200 - 0.5f * (100 + c.offset.y));
    }
}

// The offset is added once to each dimension and not once per side: 300 + 20 = 320 and 100 + 10 =
// 110. The centre stays at (100, 200), so the growth is shared evenly by opposite edges.
TEST_F(GuideMaskTest, TheHoleIsTheTargetsSizePlusTheOffsetAroundItsPoint) {
    struct Case {
        const char* target;
        Core::Vector2 offset;
        Core::Vector2 size;
    };
    const Case kCases[] = {
        {"Target", {0, 0}, {300, 100}},
        {"Target", {20, 10}, {320, 110}},
        // Stretched in a 200x80 holder: its size is 180x70, not its size delta.
        {"Holder/Stretched", {20, 10}, {200, 80}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.target);
        Play(c.target, "", {0.5f, 0}, c.offset);
        EXPECT_FLOAT_EQ(Size().x, c.size.x);
        EXPECT_FLOAT_EQ(Size().y, c.size.y);
        EXPECT_FLOAT_EQ(Centre().x, 100);
        EXPECT_FLOAT_EQ(Centre().y, 200);
    }
}

// The two moves lie on either side of the threshold for the squared distance, which must be
// somewhere between 2.5e-11 and 4e-10. Without such a threshold, rounding noise could rebuild the
// mesh again and again.
TEST_F(GuideMaskTest, OnlyACornerMoveAboveTheThresholdRebuildsTheMesh) {
    // The corner target's lower-left corner is the stage's origin, where 0.000005 is not lost to rounding.
    Play("Corner", "", {0.5f, 0}, {0, 0});
    ASSERT_EQ(mask->TargetMin(), (Core::Vector2{0, 0}));
    loop.RunFrame();
    // The comma operator fixes the order: mesh() is called first, so a rebuild it performs is
    // already in the count that is read.
    const int64_t builds = (mask->mesh(), mask->rebuildCount());
    Scene::RectTransform& area = Rect("Mask/TargetArea");

    area.SetLocalPosition({0.000005f, 0, 0});  // 2.5e-11 squared
    loop.RunFrame();
    EXPECT_EQ((mask->mesh(), mask->rebuildCount()), builds);
    // The ignored move is not taken over. The kept corner remains the reference, so many tiny
    // moves cannot drift past unnoticed.
    EXPECT_EQ(mask->TargetMin().x, 0.f);

    area.SetLocalPosition({0.00002f, 0, 0});  // 4e-10 squared
    loop.RunFrame();
    EXPECT_EQ((mask->mesh(), mask->rebuildCount()), builds + 1);
    EXPECT_FLOAT_EQ(mask->TargetMin().x, 0.00002f);
}

// A tap uses up the step, so a double tap cannot run the action twice. The action itself stays
// assigned: the next Play arms it again without setting it anew, giving 2 runs after 4 clicks.
TEST_F(GuideMaskTest, TheTapButtonRunsTheActionOncePerStep) {
    int runs = 0;
    mask->clickAction = [&runs] { ++runs; };
    ::UI::Button& button = *stage->transform().Find("Mask/TargetButton")->gameObject().GetComponent<::UI::Button>();
    button.onClick().Invoke();  // no step yet
    EXPECT_EQ(runs, 0);
    Play("Target", "Tap here", {0.5f, 0}, {0, 0});
    button.onClick().Invoke();
    button.onClick().Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(mask->gameObject().activeSelf());  // the owner closes it, not the tap
    Play("Target", "Next", {0.5f, 0}, {0, 0});
    button.onClick().Invoke();
    EXPECT_EQ(runs, 2);
}

// Code that reaches the mask through the static pointer depends on finding null here and not a
// dangling address.
TEST_F(GuideMaskTest, ADestroyedMaskIsNoLongerTheCurrentOne) {
    EXPECT_EQ(Game::GuideMask::Self, mask);
    Scene::GameObject::Destroy(&mask->gameObject());
    loop.RunFrame();
    EXPECT_EQ(Game::GuideMask::Self, nullptr);
}

}  // namespace
