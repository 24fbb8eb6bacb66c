/*
 * Drives the button widgets as a player would and checks their scale, tint, sound and enabled
 * state. Each test builds its objects from template text, calls the pointer or click hooks
 * directly and advances the loop to let the tweens run. Clicks come in through the UI::Button on
 * the same object, which also holds the interactable state that the widget reads and writes. The
 * last tests cover the helpers that grey widgets out and stop them from taking taps.
 */
#include <gtest/gtest.h>

#include "framework/widget/CompEx.h"
#include "framework/widget/XFadeButton.h"
#include "framework/widget/XScaleButton.h"
#include "platform/core/Log.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/GrayscaleEffect.h"
#include "platform/ui/Image.h"
#include "WidgetFixture.h"

namespace {

class Buttons : public WidgetFixture {
protected:
    // Builds a button with its image and the widget under test. The fields text goes into the
    // template as it is, so it must be a JSON object; the default {} leaves the widget's own
    // settings. The reference is good only while the object lives.
    Game::XScaleButton& ScaleButton(const std::string& fields = "{}") {
        Scene::GameObject& o = Make(R"({"name": "Btn", "rect": {}, "components": [
            {"type": "Image"}, {"type": "Button"}, {"type": "XScaleButton", "fields": )" +
                                    fields + "}]}");
        return *o.GetComponent<Game::XScaleButton>();
    }
    // Reads x alone, as the tests here expect one factor for the whole button.
    float Scale(const Scene::Component& c) const { return c.transform().localScale().x; }
    UI::PointerEventData pointer;
};

}  // namespace

TEST_F(Buttons, ClickRaisesOnClickThenPlaysTheSound) {
    Game::XScaleButton& button = ScaleButton(R"({"AudioName": "open"})");
    std::vector<std::string> order;
    // The listener notes how many sounds were played before it ran. Zero proves that listeners
    // come before the sound.
    button.OnClick().AddListener(
        [&] { order.push_back("click, sounds so far " + std::to_string(audio->played.size())); });
    button.gameObject().GetComponent<UI::Button>()->onClick().Invoke();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "click, sounds so far 0");
    // The AudioName "open" reaches the audio service with .mp3 added.
    EXPECT_EQ(audio->played, std::vector<std::string>{"open.mp3@0"});

    // The widget keeps no second state: switching it off shows on the UI::Button as well.
    button.SetInteractable(false);
    EXPECT_FALSE(button.gameObject().GetComponent<UI::Button>()->interactable());
    EXPECT_FALSE(button.Interactable());
}

TEST_F(Buttons, DestroyedWidgetNoLongerListensToItsButton) {
    Game::XScaleButton& button = ScaleButton();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    UI::Button* ui = button.gameObject().GetComponent<UI::Button>();
    // Only the widget component is destroyed, so the UI::Button stays and can still be clicked.
    // The widget has to drop its listener on the way out, or this click would call into a dead
    // object. The reference must not be used after the frame.
    Scene::GameObject::Destroy(&button);
    loop.RunFrame();
    ui->onClick().Invoke();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(Buttons, PressGrowsAndAQuickReleaseEndsAtRest) {
    Game::XScaleButton& button = ScaleButton();
    // Without settings the press ends at 1.05, and 200 ms are enough to get there.
    button.OnPointerDown(pointer);
    loop.Advance(200);
    EXPECT_FLOAT_EQ(Scale(button), 1.05f);

    button.OnPointerUp(pointer);
    loop.Advance(300);
    EXPECT_FLOAT_EQ(Scale(button), 1.f);

    // A release 50 ms into the press: both tweens write until the press tween ends; the release wins.
    button.OnPointerDown(pointer);
    loop.Advance(50);
    // Strictly between rest and full size, which makes sure the release starts while the press is
    // still running.
    const float midway = Scale(button);
    EXPECT_GT(midway, 1.f);
    EXPECT_LT(midway, 1.05f);
    button.OnPointerUp(pointer);
    loop.Advance(300);
    EXPECT_FLOAT_EQ(Scale(button), 1.f);

    // The pointer steps ignore Interactable.
    button.SetInteractable(false);
    button.OnPointerDown(pointer);
    loop.Advance(200);
    EXPECT_FLOAT_EQ(Scale(button), 1.05f);
}

TEST_F(Buttons, TemplateSettingsOverrideTheDefaults) {
    // OutBack runs past its target before settling, so the scale is read at 550 ms, after the 500
    // ms tween has ended. AudioName is not given and keeps its default.
    Game::XScaleButton& button =
        ScaleButton(R"({"ScaleDown": 0.9, "DurationDown": 0.5, "EaseDown": "OutBack"})");
    EXPECT_FLOAT_EQ(button.ScaleDown, 0.9f);
    EXPECT_EQ(button.EaseDown, Tween::Ease::OutBack);
    EXPECT_EQ(button.AudioName, "click");
    button.OnPointerDown(pointer);
    loop.Advance(550);
    EXPECT_FLOAT_EQ(Scale(button), 0.9f);

    Core::LogCapture capture;
    // The text parses, since it is valid JSON. The unknown ease is found only when the fields are
    // applied, and then Instantiate gives null and logs the name.
    auto bad = Scene::Template::Parse(
        R"({"name": "B", "components": [{"type": "Button"}, {"type": "XScaleButton", "fields": {"EaseDown": "Wobbly"}}]})",
        "bad");
    ASSERT_TRUE(bad.ok());
    EXPECT_EQ(Scene::Instantiate(**bad), nullptr);
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "Wobbly"));
}

TEST_F(Buttons, WidgetWithoutAButtonLogsAndStaysInert) {
    Core::LogCapture capture;
    // The missing button is reported when the object is made, not at the first use.
    Scene::GameObject& o = Make(R"({"name": "NoBtn", "components": [{"type": "XScaleButton"}]})");
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "no Button"));
    auto* button = o.GetComponent<Game::XScaleButton>();
    EXPECT_FALSE(button->Interactable());
    button->SetInteractable(true);  // nothing to switch, no crash
}

TEST_F(Buttons, FadeButtonTintsItsRenderers) {
    // Renderers lists child names in the template, which are turned into the renderers of those
    // children.
    Scene::GameObject& o = Make(R"({"name": "Fade", "components": [
        {"type": "Button"}, {"type": "XFadeButton", "fields": {"Renderers": ["A", "B"]}}],
        "children": [{"name": "A", "components": [{"type": "SpriteRenderer"}]},
                     {"name": "B", "components": [{"type": "SpriteRenderer"}]}]})");
    auto* fade = o.GetComponent<Game::XFadeButton>();
    ASSERT_EQ(fade->Renderers.size(), 2u);
    fade->OnPointerDown(pointer);
    loop.Advance(200);
    for (const auto& r : fade->Renderers) {
        // Only the alpha changes on a press, to 0.666, and the colour itself stays. The release
        // brings the alpha back to 1.
        EXPECT_NEAR(r->color().a, 0.666f, 1e-5);
        EXPECT_FLOAT_EQ(r->color().r, 1.f);
    }
    fade->OnPointerUp(pointer);
    loop.Advance(200);
    for (const auto& r : fade->Renderers) {
        EXPECT_FLOAT_EQ(r->color().a, 1.f);
    }
}

TEST_F(Buttons, SetEnableGreysOutAndAddsTheEffectWhenMissing) {
    Game::XScaleButton& button = ScaleButton();
    Scene::GameObject& o = button.gameObject();
    // The template has no effect component, so the one found below must have been added by
    // SetEnable.
    ASSERT_EQ(o.GetComponent<UI::GrayscaleEffect>(), nullptr);
    Game::CompEx::SetEnable(button, false);
    auto* effect = o.GetComponent<UI::GrayscaleEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mode(), UI::GrayscaleEffect::Mode::Grayscale);
    // Being disabled has three parts: the grey effect, an image that no longer takes raycasts, and
    // a button that is not interactable. Enabling has to undo each of them.
    EXPECT_FALSE(o.GetComponent<UI::Image>()->raycastTarget());
    EXPECT_FALSE(button.Interactable());

    Game::CompEx::SetEnable(button, true);
    // Still one effect: the second call finds the one added before and switches its mode instead
    // of adding or removing a component.
    EXPECT_EQ(o.GetComponents<UI::GrayscaleEffect>().size(), 1u);
    EXPECT_EQ(effect->mode(), UI::GrayscaleEffect::Mode::None);
    EXPECT_TRUE(o.GetComponent<UI::Image>()->raycastTarget());
    EXPECT_TRUE(button.Interactable());
}

TEST_F(Buttons, SetEffectEnableReachesActiveGraphicsOnly) {
    // The four objects cover the cases: a root and a child with the effect, a child with a graphic
    // but no effect, and an inactive child that has both.
    Scene::GameObject& root =
        Make(R"({"name": "Panel", "rect": {}, "components": [{"type": "Image"}, {"type": "GrayscaleEffect"}],
        "children": [
          {"name": "Shown", "rect": {}, "components": [{"type": "Text"}, {"type": "GrayscaleEffect"}]},
          {"name": "Plain", "rect": {}, "components": [{"type": "Image"}]},
          {"name": "Hidden", "active": false, "rect": {}, "components": [{"type": "Image"}, {"type": "GrayscaleEffect"}]}]})");
    Game::CompEx::SetEffectEnable(root, false);
    auto modeOf = [&](const char* path) {
        // An empty path means the root itself. The path must name an object that has the effect,
        // as the result is used without a null check, so Plain is not asked for its mode.
        Scene::Transform* t = path[0] ? root.transform().Find(path) : &root.transform();
        return t->gameObject().GetComponent<UI::GrayscaleEffect>()->mode();
    };
    auto raycastOf = [&](const char* path) {
        // Asking for the base type Graphic finds an Image or a Text alike.
        return root.transform().Find(path)->gameObject().GetComponent<UI::Graphic>()->raycastTarget();
    };
    EXPECT_EQ(modeOf(""), UI::GrayscaleEffect::Mode::Grayscale);
    EXPECT_EQ(modeOf("Shown"), UI::GrayscaleEffect::Mode::Grayscale);
    // Hidden is inactive, so it keeps both its mode and its raycast target.
    EXPECT_EQ(modeOf("Hidden"), UI::GrayscaleEffect::Mode::None);
    EXPECT_FALSE(raycastOf("Shown"));
    // Plain has no effect to switch, yet it still stops taking taps.
    EXPECT_FALSE(raycastOf("Plain"));
    EXPECT_TRUE(raycastOf("Hidden"));
    EXPECT_FALSE(root.GetComponent<UI::Image>()->raycastTarget());

    Game::CompEx::SetEffectEnable(root, true);
    EXPECT_EQ(modeOf("Shown"), UI::GrayscaleEffect::Mode::None);
    EXPECT_TRUE(raycastOf("Plain"));
}
