/*
 * Builds small widgets, mostly from JSON templates, and checks what their public calls leave
 * behind on the UI components they drive. Clicks are raised on the Button itself, so a listener
 * count shows whether the widget passes the event on. The progress test must also run the
 * fixture's loop before it reads the fill. The last two tests need no template: they create
 * objects directly and call the static CompEx helpers on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/widget/CompEx.h"
#include "framework/widget/XLabel.h"
#include "framework/widget/XProg.h"
#include "framework/widget/XSwitchButton.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Screen.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GrayscaleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "WidgetFixture.h"

using Labels = WidgetFixture;

TEST_F(Labels, SwitchButtonShowsItsStateAndForwardsClicks) {
    Scene::GameObject& o = Make(R"({"name": "Switch", "rect": {}, "components": [
        {"type": "Image"}, {"type": "Button"},
        {"type": "XSwitchButton", "fields": {"Graphic": "",
            "UpSpr": {"name": "up", "width": 10, "height": 10}, "DownSpr": {"name": "down", "width": 10, "height": 10}}}]})");
    auto* sw = o.GetComponent<Game::XSwitchButton>();
    int clicks = 0;
    sw->OnClick.AddListener([&] { ++clicks; });
    // The click is raised on the Button, not on the switch, so a count of 1 means the switch had
    // hooked itself to the button while the template was instantiated.
    o.GetComponent<UI::Button>()->onClick().Invoke();
    EXPECT_EQ(clicks, 1);

    // SetDown changes three things together: the sprite, the raycast target and whether the button
    // reacts. SetUp has to undo all three, or the switch would look up and still ignore clicks.
    sw->SetDown();
    EXPECT_EQ(sw->Graphic->sprite()->name(), "down");
    EXPECT_FALSE(sw->Graphic->raycastTarget());
    EXPECT_FALSE(sw->Btn->interactable());
    sw->SetUp();
    EXPECT_EQ(sw->Graphic->sprite()->name(), "up");
    EXPECT_TRUE(sw->Graphic->raycastTarget());
    EXPECT_TRUE(sw->Btn->interactable());
}

TEST_F(Labels, LabelTakesItsChildrenAndKeepsItsButton) {
    // The XLabel gets no fields here, so it has to find its icon and title among its children.
    Scene::GameObject& o =
        Make(R"({"name": "Label", "rect": {}, "components": [{"type": "Button"}, {"type": "XLabel"}],
        "children": [{"name": "icon", "rect": {}, "components": [{"type": "Image"}]},
                     {"name": "title", "rect": {}, "components": [{"type": "Text", "fields": {"text": "Cash"}}]}]})");
    auto* label = o.GetComponent<Game::XLabel>();
    ASSERT_NE(label->Icon(), nullptr);
    ASSERT_NE(label->Title(), nullptr);
    EXPECT_EQ(label->Title()->text(), "Cash");

    // Three clicks are traced. The first reaches both listeners (a = 1, b = 1), the second comes
    // after the first listener is removed by its id (b = 2), and the third comes after
    // RemoveAllListeners and changes nothing.
    int a = 0, b = 0;
    const UI::ListenerId first = label->AddListener([&] { ++a; });
    label->AddListener([&] { ++b; });
    label->m_Button()->onClick().Invoke();
    label->RemoveListener(first);
    label->m_Button()->onClick().Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    label->RemoveAllListeners();
    label->m_Button()->onClick().Invoke();
    EXPECT_EQ(b, 2);

    label->Active(false);
    EXPECT_FALSE(o.activeSelf());

    // The capture must exist before Make, because the missing child is reported while the object
    // is being instantiated.
    Core::LogCapture capture;
    Scene::GameObject& bare = Make(R"({"name": "Bare", "components": [{"type": "XLabel"}]})");
    EXPECT_TRUE(capture.Contains(Core::LogLevel::Error, "'icon'"));
    auto* empty = bare.GetComponent<Game::XLabel>();
    EXPECT_EQ(empty->AddListener([] {}), 0u);  // no button: nothing to listen to
}

TEST_F(Labels, ProgressFillsToTheRatioAndWritesTheText) {
    struct Case {
        float cur, max, fill;
        const char* text;
    };
    // The cases run in turn on one widget, so each starts from the fill the last one left: going
    // from 0.75 to 0.25 also checks that the bar can fall. The 2.5/10 case fixes the number
    // format, with a fraction only where there is one.
    const Case cases[] = {
        {3, 4, 0.75f, "3/4"}, {2.5f, 10, 0.25f, "2.5/10"},
        {3, 5, 0.6f, "3/5"},  {3, 0, 0, "3/0"},  // no target to reach: empty, not NaN
        {0, 0, 0, "0/0"},
    };
    Scene::GameObject& o = Make(R"({"name": "Prog", "rect": {}, "components": [{"type": "XProg",
        "fields": {"ImgFill": "Fill", "TxtProg": "Txt"}}],
        "children": [{"name": "Fill", "rect": {}, "components": [{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0}}]},
                     {"name": "Txt", "rect": {}, "components": [{"type": "Text"}, {"type": "GrayscaleEffect"}]}]})");
    auto* prog = o.GetComponent<Game::XProg>();
    for (const Case& c : cases) {
        prog->SetProg(c.cur, c.max);
        // The fill is read after 150 ms of loop time, so any movement toward the new ratio must be
        // over by then.
        loop.Advance(150);
        const float fill = prog->ImgFill->fillAmount();
        EXPECT_FALSE(std::isnan(fill)) << c.text;
        EXPECT_NEAR(fill, c.fill, 1e-5) << c.text;
        EXPECT_EQ(prog->TxtProg->text(), c.text);
    }
    // Despite its name, this call is checked for turning the text grey through the GrayscaleEffect
    // on the text's object.
    prog->HideTxtProg();
    EXPECT_EQ(prog->TxtProg->gameObject().GetComponent<UI::GrayscaleEffect>()->mode(),
              UI::GrayscaleEffect::Mode::Grayscale);

    // Without a text only the fill moves.
    Scene::GameObject& bar =
        Make(R"({"name": "Bar", "rect": {}, "components": [{"type": "XProg", "fields": {"ImgFill": "Fill"}}],
        "children": [{"name": "Fill", "rect": {}, "components": [{"type": "Image"}]}]})");
    auto* plain = bar.GetComponent<Game::XProg>();
    // TxtProg is unset on this bar, so both SetProg and HideTxtProg have to cope with a null text
    // while the fill still goes to 1 / 2 = 0.5.
    plain->SetProg(1, 2);
    plain->HideTxtProg();
    loop.Advance(150);
    EXPECT_NEAR(plain->ImgFill->fillAmount(), 0.5f, 1e-5);
}

TEST_F(Labels, AlphaSettersKeepTheColour) {
    Scene::GameObject& o = Scene::GameObject::Create("Alpha", nullptr, Scene::TransformKind::Rect);
    auto* image = o.AddComponent<UI::Image>();
    // The channels all differ, so a setter that rebuilt the colour from the wrong channel would
    // show up in the green check below.
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    Game::CompEx::SetAlpha(*image, 0.5f);
    EXPECT_FLOAT_EQ(image->color().g, 0.4f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    auto* sprite = Scene::GameObject::Create("Spr").AddComponent<Scene::SpriteRenderer>();
    sprite->SetColor({0.1f, 0.2f, 0.3f, 1});
    Game::CompEx::SetAlpha(*sprite, 0);
    EXPECT_FLOAT_EQ(sprite->color().b, 0.3f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.f);
}

TEST_F(Labels, RootPositionIsTheCanvasLocalPoint) {
    // The size is set before ApplyScreen so that the canvas takes its layout from 1080 x 1920,
    // whose centre is (540, 960).
    Scene::Screen::SetSize(1080, 1920);
    Scene::GameObject& canvasObject =
        Scene::GameObject::Create("Canvas", nullptr, Scene::TransformKind::Rect);
    auto* canvas = canvasObject.AddComponent<UI::Canvas>();
    canvas->ApplyScreen();
    // An overlay canvas: world units are screen pixels, its centre in the middle of the screen.
    Scene::GameObject& item =
        Scene::GameObject::Create("Item", &canvasObject.transform(), Scene::TransformKind::Rect);
    // This is a world position. Less the centre it gives (640 - 540, 1060 - 960) = (100, 100), the
    // canvas-local point expected below.
    item.transform().SetPosition({640, 1060, 0});
    const Core::Vector2 p = Game::CompEx::RootPosition(item.transform(), *canvas);
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 100, 1e-3);
}
