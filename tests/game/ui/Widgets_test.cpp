/*
 * Exercises small UI widgets and several screens on a virtual loop. The widget tests build a
 * toggle or a lock from JSON under the UI root, drive it through its component, and compare
 * images, button state and running tweens as time is advanced by hand. The ball test borrows the
 * instance inside an opened screen. The screen tests open each screen by name or type, let two
 * frames pass, then click by path or close it and check what remains open.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "game/consts/Utils.h"
#include "game/ui/Ball.h"
#include "game/ui/InfoUI.h"
#include "game/ui/NoviceGuideUI.h"
#include "game/ui/ResetUI.h"
#include "game/ui/widget/SimpleLock.h"
#include "game/ui/widget/SimpleToggle.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "ScreenFixture.h"

namespace {

// The children are no raycast targets, which leaves the root's own image as the one graphic a
// pointer can hit, and the root carries the Button. The root and the holder of the knob share a
// name; the click path in the tests means the root.
constexpr const char* kToggle = R"({
  "name": "Toggle", "rect": {"sizeDelta": [300, 100]},
  "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SimpleToggle"}],
  "children": [
    {"name": "Icon", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
    {"name": "Text", "rect": {}, "components": [{"type": "Text", "fields": {"raycastTarget": false}}]},
    {"name": "Toggle", "rect": {}, "children": [
      {"name": "Close", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
      {"name": "Open", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
      {"name": "Ball", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}
    ]}
  ]
})";

// The two icon fields have different names, so the sprites can be told apart when the icon is
// switched.
constexpr const char* kLock = R"({
  "name": "Lock", "rect": {"sizeDelta": [300, 100]},
  "components": [{"type": "Image"}, {"type": "Button"},
                 {"type": "SimpleLock", "fields": {"PropIcon": {"name": "prop", "width": 8, "height": 8},
                                                   "PPIcon": {"name": "pp", "width": 8, "height": 8}}}],
  "children": [
    {"name": "Unlock", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
    {"name": "Lock", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]},
    {"name": "Text", "rect": {}, "components": [{"type": "Text", "fields": {"raycastTarget": false}}]},
    {"name": "Icon", "rect": {}, "components": [{"type": "Image", "fields": {"raycastTarget": false}}]}
  ]
})";

class WidgetTest : public UiTest::ScreenFixture {
protected:
    // The widget is parented to the kit's root, which is what makes a click path such as
    // UIRoot/Toggle resolve.
    Scene::GameObject& Make(const char* json) {
        auto parsed = Scene::Template::Parse(json, "test widget");
        EXPECT_TRUE(parsed.ok()) << parsed.status().message();
        Scene::GameObject* made = Scene::Instantiate(parsed.value_or(nullptr), &kit.root().transform());
        EXPECT_NE(made, nullptr);
        return *made;
    }
    static ::UI::Image& ImageAt(Scene::GameObject& o, const char* path) {
        return *o.transform().Find(path)->gameObject().GetComponent<::UI::Image>();
    }
};

// A show with true ends with the knob at -36 and the Close image on; false ends at 36 with the
// Open image on. One click comes at the start of the motion and one 200 ms into it, and neither
// may reach the handler.
TEST_F(WidgetTest, ToggleMovesItsKnobAndTakesNoClickUntilItSettles) {
    struct Case {
        bool toggle;
        float knobX;
        bool closeShown;
    };
    const Case cases[] = {{true, -36, true}, {false, 36, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle ? "close" : "open");
        Scene::GameObject& o = Make(kToggle);
        auto* toggle = o.GetComponent<Game::Widget::SimpleToggle>();
        int clicks = 0;
        toggle->AddHandler([&] { ++clicks; });

        toggle->Show("Sound", {1, 0, 0, 1}, {0, 1, 0, 1}, c.toggle);
        EXPECT_EQ(toggle->MText()->text(), "Sound");
        EXPECT_FLOAT_EQ(toggle->MIcon()->color().r, 1);
        EXPECT_FLOAT_EQ(toggle->BackGround()->color().g, 1);
        ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/Toggle");
        loop.Advance(200);
        ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/Toggle");
        EXPECT_EQ(clicks, 0);  // clicks during the motion do nothing

        // 200 + 200 = 400 ms have now passed, so the knob has arrived and the next click must
        // count.
        loop.Advance(200);  // past 333 ms
        EXPECT_FLOAT_EQ(toggle->Ball()->transform().localPosition().x, c.knobX);
        EXPECT_EQ(toggle->Close()->enabled(), c.closeShown);
        EXPECT_EQ(toggle->Open()->enabled(), !c.closeShown);
        ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/Toggle");
        EXPECT_EQ(clicks, 1);
        // The next case clicks by the same path, so this toggle has to be gone first; the frame
        // lets the destruction take effect.
        Scene::GameObject::Destroy(&o);
        loop.RunFrame();
    }
}

// The motion is still running when its object goes away. 500 ms reach beyond its 333 ms end, so a
// step or a completion that touched the destroyed widget would have had time to log a warning.
TEST_F(WidgetTest, ToggleDestroyedMidMotionStopsQuietly) {
    Scene::GameObject& o = Make(kToggle);
    o.GetComponent<Game::Widget::SimpleToggle>()->Show("x", {}, {}, true);
    Scene::GameObject::Destroy(&o);
    Core::LogCapture log;
    loop.Advance(500);
    EXPECT_FALSE(log.Any(Core::LogLevel::Warning));
}

TEST_F(WidgetTest, LockPulsesOnceWhileUnlockedAndStopsWhenLockedOrGained) {
    Scene::GameObject& o = Make(kLock);
    auto* lock = o.GetComponent<Game::Widget::SimpleLock>();
    auto* button = o.GetComponent<::UI::Button>();
    ::UI::Image& unlockImage = ImageAt(o, "Unlock");
    ::UI::Image& lockImage = ImageAt(o, "Lock");
    // Other tweens may already be running, so the pulse is counted relative to this number.
    const int idle = Tween::ActiveCount();

    lock->Unlock(false);
    lock->Unlock(false);
    EXPECT_TRUE(lock->IsPulsing());
    EXPECT_EQ(Tween::ActiveCount(), idle + 1);  // one pulse, not two
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(unlockImage.gameObject().activeSelf());
    EXPECT_FALSE(lockImage.gameObject().activeSelf());
    // A pulse that ran a fixed number of times would have to outlast this stretch to go unnoticed.
    loop.Advance(2300);
    EXPECT_TRUE(lock->IsPulsing());  // forever

    // Stopping in the middle of a punch leaves the image at some other scale unless the stop
    // resets it, which is why the scale is compared with 1 below.
    loop.Advance(250);  // mid-punch
    lock->Lock();
    EXPECT_FALSE(lock->IsPulsing());
    EXPECT_EQ(Tween::ActiveCount(), idle);
    EXPECT_FALSE(button->enabled());
    EXPECT_FLOAT_EQ(unlockImage.transform().localScale().x, 1);
    EXPECT_TRUE(lockImage.gameObject().activeSelf());
    EXPECT_FALSE(unlockImage.gameObject().activeSelf());

    lock->Unlock(true);  // unlocked but not clickable: no pulse
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(lock->IsPulsing());
    EXPECT_TRUE(unlockImage.gameObject().activeSelf());

    // The pulse must run again before Gain is called, or the check that Gain stops it would prove
    // nothing.
    lock->Unlock(false);
    ASSERT_TRUE(lock->IsPulsing());
    lock->Gain();
    EXPECT_FALSE(lock->IsPulsing());
    EXPECT_FALSE(button->enabled());
    EXPECT_TRUE(unlockImage.gameObject().activeSelf());  // images unchanged
    EXPECT_FALSE(lockImage.gameObject().activeSelf());

    lock->IconSet(true);
    EXPECT_EQ(ImageAt(o, "Icon").sprite(), lock->PPIcon);
    lock->IconSet(false);
    EXPECT_EQ(ImageAt(o, "Icon").sprite(), lock->PropIcon);
    ASSERT_TRUE(lock->PropIcon);
    EXPECT_NE(lock->PropIcon, lock->PPIcon);
}

// The label is 2 to the power of the grade: 9 gives 512 and 10 gives 1024. The font shrinks as
// digits are added, from 70 for one to 50 for three and 40 for four. Grades 9 and 10 lie on the
// two sides of the switch from the first image to the second.
TEST_F(WidgetTest, BallShowsTheGradeOnTheBackgroundOfItsDecade) {
    auto id = ui->OpenUI<Game::UI::InfoUI>();
    ASSERT_NE(id, 0);
    auto info = ui->GetUI<Game::UI::InfoUI>();
    ASSERT_TRUE(info && info->m_BallHolder);
    auto* ball = info->m_BallHolder->GetComponentInChildren<Game::UI::Ball>();
    ASSERT_NE(ball, nullptr);

    struct Case {
        int grade;
        bool first;
        const char* label;
        float fontSize;
    };
    const Case cases[] = {
        {1, true, "2", 70}, {9, true, "512", 50}, {10, false, "1024", 40}, {11, false, "2048", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        // One ball shows all the grades in turn, so each call must also switch off the image that
        // the previous grade used.
        ball->Show(c.grade);
        EXPECT_EQ(ball->m_Image1->enabled(), c.first);
        EXPECT_EQ(ball->m_Image2->enabled(), !c.first);
        const Core::Color shown = (c.first ? ball->m_Image1 : ball->m_Image2)->color();
        const Core::Color expected = Game::Utils::ConvertNodeColor(c.grade);
        EXPECT_FLOAT_EQ(shown.r, expected.r);
        EXPECT_FLOAT_EQ(shown.g, expected.g);
        EXPECT_EQ(ball->m_Text->text(), c.label);
        EXPECT_FLOAT_EQ(ball->m_Text->fontSize(), c.fontSize);
        EXPECT_TRUE(ball->m_Text->enabled());
    }
}

class UnopenedScreensTest : public UiTest::ScreenFixture {};

// Each name must yield a screen that opens without a warning in the log, and an unknown name must
// yield null instead of a screen.
TEST_F(UnopenedScreensTest, EveryScreenOpensByItsNameWithItsTemplateBound) {
    const char* names[] = {"UIHighLayer", "GameUI",        "SettingUI", "UITestPanel",
                           "ResetUI",     "NoviceGuideUI", "InfoUI"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // A new capture for each name keeps a warning from one screen out of the result of the
        // next.
        Core::LogCapture log;
        auto screen = Game::CreateScreen(name);
        ASSERT_TRUE(screen);
        const int id = ui->OpenUI(name, screen, {});
        loop.RunFrames(2);
        EXPECT_NE(id, 0);
        EXPECT_TRUE(ui->IsExistUI(name, true));
        EXPECT_FALSE(log.Any(Core::LogLevel::Warning));
        ui->CloseUI(id, {});
        loop.RunFrames(2);
    }
    EXPECT_EQ(Game::CreateScreen("NoSuchScreen"), nullptr);
}

// Handlers of the event may rely on the reset screen being gone, so the order is part of the
// contract. The state is sampled inside the handler, because after the click both orders would
// look the same.
TEST_F(UnopenedScreensTest, BothResetButtonsCloseTheScreenThenRaiseGameStart) {
    struct Seen {
        bool open;  // whether the reset screen was still open when "GameStart" came
        bool payload;
    };
    for (const char* button : {"ResetBtn", "CloseBtn"}) {
        SCOPED_TRACE(button);
        std::vector<Seen> seen;
        // The subscription is declared after the vector it writes to and so is destroyed before
        // it. It also ends with the pass, so the second button's event does not reach the first
        // handler.
        Core::Subscription sub(bus->Register("GameStart", "default", [&](const std::any& p) {
            seen.push_back({ui->IsExistUI("ResetUI", false), p.has_value()});
        }));
        ui->OpenUI<Game::UI::ResetUI>();
        loop.RunFrames(2);
        Click(std::string("UIRoot/ResetUI/Panel/") + button);
        // This must stop the test on a missing event, since the lines below index the first entry.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_FALSE(seen[0].open);
        EXPECT_FALSE(seen[0].payload);
        EXPECT_FALSE(ui->IsExistUI("ResetUI", false));
    }
}

TEST_F(UnopenedScreensTest, TheGuidesButtonClosesIt) {
    ui->OpenUI<Game::UI::NoviceGuideUI>();
    loop.RunFrames(2);
    // Without this check the last expectation would also hold for a guide that had never opened.
    ASSERT_TRUE(ui->IsExistUI("NoviceGuideUI", true));
    Click("UIRoot/NoviceGuideUI/BtnGot");
    EXPECT_FALSE(ui->IsExistUI("NoviceGuideUI", false));
}

}  // namespace
