/*
 * Turns JSON screen templates into live objects and checks the result. The text goes through
 * Template::Parse to a shared template, Scene::Instantiate builds the GameObject tree from that,
 * and the first test reads the tree back twice: through typed component getters and as SceneDump
 * text. The second test feeds in templates that parse but must be refused at instantiation, with
 * the reason in the error log. The UiFixture constructor calls UI::RegisterComponentTypes before
 * each test body, and the templates name their components by string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/GrayscaleEffect.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using Scene::GameObject;
using ::testing::HasSubstr;

namespace {

// Object names here are used twice: the test looks up the direct children by name, and the fields
// fillRect and textComponent refer to the child objects Fill and Label. Renaming one means
// changing the other place too.
constexpr const char* kScreen = R"({
  "name": "UISettings",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas", "fields": {"sortingOrder": 3, "overrideSorting": true}}],
  "children": [
    {"name": "Title", "rect": {"sizeDelta": [400, 80]},
     "components": [{"type": "Text", "fields": {"text": "<color=#FF0000>Sound</color>", "fontSize": 40,
                                                 "alignment": "Center", "color": "#112233"}}]},
    {"name": "Close", "rect": {"sizeDelta": [80, 80]},
     "components": [{"type": "Image", "fields": {"sprite": {"name": "btn_close", "width": 80, "height": 80},
                                                  "type": "Filled", "fillAmount": 0.5}},
                    {"type": "Button", "fields": {"interactable": false}},
                    {"type": "GrayscaleEffect", "fields": {"mode": "Grayscale"}}]},
    {"name": "Volume", "rect": {"sizeDelta": [300, 20]},
     "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true,
                                                   "value": 7.4, "fillRect": "Fill"}}],
     "children": [{"name": "Fill", "rect": {}}]},
    {"name": "Email", "rect": {"sizeDelta": [300, 60]},
     "components": [{"type": "Image"},
                    {"type": "InputField", "fields": {"contentType": "EmailAddress", "characterLimit": 40,
                                                       "text": "me@example.org", "textComponent": "Label"}}],
     "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]}]},
    {"name": "List", "rect": {"sizeDelta": [300, 300]},
     "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 8, "padding": [1, 2, 3, 4],
                                                                "childAlignment": "MiddleCenter"}},
                    {"type": "Mask"}]}
  ]
})";

class Templates : public UiFixture {};

TEST_F(Templates, UiComponentsAreCreatedByNameWithTheirFields) {
    Core::Result<std::shared_ptr<const Scene::Template>> parsed =
        Scene::Template::Parse(kScreen, "UISettings.prefab");
    // The asserts stop the test here, because parsed and screen are dereferenced below.
    ASSERT_TRUE(parsed.ok()) << parsed.status().message();
    GameObject* screen = Scene::Instantiate(**parsed);
    ASSERT_NE(screen, nullptr);

    auto* canvas = screen->GetComponent<UI::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    auto* title = screen->transform().Find("Title")->gameObject().GetComponent<UI::Text>();
    EXPECT_EQ(title->text(), "<color=#FF0000>Sound</color>");
    EXPECT_EQ(title->alignment(), UI::TextAlignment::Center);
    GameObject& close = screen->transform().Find("Close")->gameObject();
    EXPECT_EQ(close.GetComponent<UI::Image>()->sprite()->name(), "btn_close");
    EXPECT_FALSE(close.GetComponent<UI::Button>()->interactable());
    EXPECT_EQ(close.GetComponent<UI::GrayscaleEffect>()->mode(), UI::GrayscaleEffect::Mode::Grayscale);
    auto* slider = screen->transform().Find("Volume")->gameObject().GetComponent<UI::Slider>();
    // The template asks for 7.4 with wholeNumbers set, so the value becomes 7. In the range 0 to
    // 10 that puts the fill's right anchor at 7 / 10 = 0.7.
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.7f);
    auto* email = screen->transform().Find("Email")->gameObject().GetComponent<UI::InputField>();
    // The template gives Label no text of its own; the address reaches it through the input
    // field's textComponent reference.
    EXPECT_EQ(email->textComponent()->text(), "me@example.org");

    const std::string dump = Scene::SceneDump::Dump(*screen);
    // Fields the template leaves out are dumped too: renderMode here, and the image's color and
    // fillMethod below, appear with their defaults.
    EXPECT_THAT(dump, HasSubstr("Canvas renderMode=ScreenSpaceOverlay sortingOrder=3 overrideSorting=true"));
    // The template colour #112233 has no alpha; it is read as opaque, hence the FF at the end.
    EXPECT_THAT(dump, HasSubstr("Text text=\"<color=#FF0000>Sound</color>\" color=#112233FF"));
    EXPECT_THAT(
        dump, HasSubstr("Image sprite=btn_close color=#FFFFFFFF type=Filled fillMethod=Horizontal fill=0.5"));
    EXPECT_THAT(dump, HasSubstr("GrayscaleEffect mode=Grayscale"));
    EXPECT_THAT(dump, HasSubstr("Slider value=7 range=[0,10]"));
    EXPECT_THAT(dump,
                HasSubstr("VerticalLayoutGroup spacing=8 padding=[1,2,3,4] childAlignment=MiddleCenter"));
    // An address in a field is personal data: the dump shows its length only.
    EXPECT_THAT(dump,
                HasSubstr("InputField text=\"**************\" contentType=EmailAddress characterLimit=40"));
    // The search string runs on into contentType, which ties the check to the InputField entry,
    // since Label holds the same address.
    EXPECT_THAT(dump, ::testing::Not(HasSubstr("me@example.org\" contentType")));
}

TEST_F(Templates, BadFieldsFailTheInstanceWithAClearMessage) {
    struct Case {
        const char* component;
        const char* message;
    };
    // Each case breaks a different kind of field: an enum name that does not exist, an unknown
    // field name, a reference to an absent object, a list of two numbers where padding takes four,
    // and an unknown handler name. The message is a fragment that must appear in the log, mostly
    // the offending word itself.
    const Case cases[] = {
        {R"({"type": "Text", "fields": {"alignment": "Middle"}})", "expected one of TopLeft"},
        {R"({"type": "Image", "fields": {"colour": "#FFFFFF"}})", "colour"},
        {R"({"type": "Slider", "fields": {"fillRect": "Nowhere"}})", "Nowhere"},
        {R"({"type": "VerticalLayoutGroup", "fields": {"padding": [1, 2]}})", "padding"},
        {R"({"type": "PageComponent", "fields": {"mainHandler": "NoSuchHost"}})", "NoSuchHost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string text =
            std::string(R"({"name": "Bad", "rect": {}, "components": [)") + c.component + "]}";
        Core::Result<std::shared_ptr<const Scene::Template>> parsed =
            Scene::Template::Parse(text, "Bad.prefab");
        // Parsing has to succeed: these mistakes come to light when the components are given their
        // fields, not when the JSON is read.
        ASSERT_TRUE(parsed.ok()) << parsed.status().message();
        // Created before Instantiate so that the error it logs is captured.
        Core::LogCapture log;
        EXPECT_EQ(Scene::Instantiate(**parsed), nullptr);
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, c.message));
        // A failed instance must leave no half-built object behind. Every case uses the name Bad,
        // so a leftover would also show up in the cases after it.
        EXPECT_EQ(GameObject::Find("Bad"), nullptr);
    }
}

}  // namespace
