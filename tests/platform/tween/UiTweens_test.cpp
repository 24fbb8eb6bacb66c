/*
 * Runs a fill, a fade, a colour change and a slider value side by side and checks them half way
 * and at the end. It then ends two tweens early, one killed through its widget and one whose
 * widget is destroyed.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using Scene::GameObject;

class UiTweenTest : public TweenFixture {};

TEST_F(UiTweenTest, FillFadeColourAndSliderValue) {
    GameObject& o = GameObject::Create("Prog", nullptr, Scene::TransformKind::Rect);
    auto* image = o.AddComponent<UI::Image>();
    image->SetFillAmount(0);
    auto* label =
        GameObject::Create("Label", &o.transform(), Scene::TransformKind::Rect).AddComponent<UI::Text>();
    label->SetColor({1, 0, 0, 1});
    auto* slider =
        GameObject::Create("Slider", &o.transform(), Scene::TransformKind::Rect).AddComponent<UI::Slider>();
    int changes = 0;
    slider->onValueChanged().AddListener([&](float) { ++changes; });

    Tween::FillAmount(*image, 0.5f, 0.1f);  // a progress bar: fill to cur / max in 0.1 s
    // Linear, so that 100 ms of the 200 ms is exactly half way: alpha goes from 1 to 0.5.
    Tween::Fade(*label, 0, 0.2f).SetEase(Tween::Ease::Linear);
    Tween::Color(*image, {0, 1, 0, 1}, 0.2f).SetEase(Tween::Ease::Linear);
    Tween::Value(*slider, 1, 0.2f);
    RunTo(100);
    EXPECT_EQ(image->fillAmount(), 0.5f);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-5f);
    EXPECT_EQ(label->color().r, 1.f) << "a fade keeps the colour";
    EXPECT_NEAR(image->color().r, 0.5f, 1e-5f);
    RunTo(200);
    EXPECT_EQ(label->color().a, 0.f);
    EXPECT_EQ(slider->value(), 1.f);
    EXPECT_GT(changes, 1) << "listeners see the steps";

    // Killing by the widget reaches its tweens; a destroyed widget's tween stops.
    auto fill = Tween::FillAmount(*image, 1, 1);
    // The earlier tweens on the image finished by 200 ms, so only the new fill is counted.
    EXPECT_EQ(Tween::Kill(image), 1);
    EXPECT_FALSE(fill.IsActive());
    auto fade = Tween::Fade(*label, 1, 1);
    GameObject::Destroy(&label->gameObject());
    // The fade would last until 1200 ms, so at 400 ms it can only be inactive because its label is
    // gone.
    RunTo(400);
    EXPECT_FALSE(fade.IsActive());
}
