#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Text.h"

using Scene::GameObject;
using ::testing::ElementsAre;

namespace {

class TextTest : public UiFixture {
protected:
    UI::Text* MakeText(const std::string& text, Core::Vector2 size = {400, 100}) {
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& o = MakeRect("Label", canvas, {500, 500}, size);
        auto* t = o.AddComponent<UI::Text>();
        t->SetFontSize(20);
        t->SetText(text);
        return t;
    }
};

TEST_F(TextTest, PreferredWidthCountsVisibleCharactersAndInlineSprites) {
    struct Case {
        const char* text;
        float width;
        float height;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abcd", 40, 20},
        {"a b", 30, 20},                          // spaces advance too
        {"<color=#FF0000>12</color>34", 40, 20},  // colour tags take no room
        {"<#00FF04>x</color>", 10, 20},           // short colour tag
        {"<sprite=10><sprite=3>", 40, 20},        // a sprite is as wide as the font
        {"<sprite name=\"coin\">5", 30, 20},
        {"ab\ncdef", 40, 40},  // the widest line, two lines high
        {"x<br>y", 10, 40},
        {"<b>bold</b><size=30>big</size>", 70, 20},
        {"a<unknown>b", 110, 20},  // not a tag: shown as text
        {"a < b", 50, 20},
        {"\xE6\x8F\x90\xE7\x8E\xB0", 20, 20},  // two CJK characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UI::Text* t = MakeText(c.text);
        EXPECT_FLOAT_EQ(t->preferredWidth(), c.width);
        EXPECT_FLOAT_EQ(t->preferredHeight(), c.height);
        EXPECT_EQ(t->text(), c.text);  // tags are kept as written
    }
}

TEST_F(TextTest, CharacterQuadsCarryPlaceAndTagColour) {
    UI::Text* t = MakeText("a<color=#FF0000>b c</color><sprite=3>");
    t->SetColor({0, 0, 1, 1});
    t->SetAlignment(UI::TextAlignment::Center);
    t->ForceMeshUpdate();
    const UI::TextInfo& info = t->textInfo();

    ASSERT_EQ(info.characterCount, 5);  // a, b, space, c, sprite
    const auto& chars = info.characterInfo;
    EXPECT_EQ(chars[0].character, U'a');
    EXPECT_EQ(chars[0].color, (Core::Color{0, 0, 1, 1}));
    EXPECT_EQ(chars[1].color, (Core::Color{1, 0, 0, 1}));
    EXPECT_FALSE(chars[2].isVisible);
    EXPECT_EQ(chars[2].vertexIndex, -1);
    EXPECT_EQ(chars[3].vertexIndex, 8);  // third visible glyph
    EXPECT_EQ(chars[4].materialReferenceIndex, 1);
    EXPECT_EQ(chars[4].spriteIndex, 3);
    EXPECT_EQ(chars[4].vertexIndex, 0);

    // Centred in a 400 x 100 rect: the line is 4 * 10 + 20 = 60 wide, 20 high, around the rect's centre.
    ASSERT_EQ(info.meshInfo.size(), 2u);
    const auto& v = info.meshInfo[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0], (Core::Vector3{-30, -10, 0}));  // bottom-left of 'a'
    EXPECT_EQ(v[1], (Core::Vector3{-30, 10, 0}));   // top-left
    EXPECT_EQ(v[2], (Core::Vector3{-20, 10, 0}));   // top-right
    EXPECT_EQ(v[3], (Core::Vector3{-20, -10, 0}));  // bottom-right
    EXPECT_EQ(info.meshInfo[1].vertices[0], (Core::Vector3{10, -10, 0}));
    EXPECT_EQ(info.meshInfo[0].colors32[4], (Core::Color{1, 0, 0, 1}));
}

TEST_F(TextTest, EveryGenerationRaisesTextChanged) {
    UI::Text* t = MakeText("one");
    std::vector<std::string> seen;
    const UI::ListenerId id = UI::Text::TextChanged().AddListener([&](UI::Text& changed) {
        if (&changed == t) {
            seen.push_back(changed.text());
        }
    });
    loop.RunFrame();  // the new text is generated at the end of the frame
    EXPECT_THAT(seen, ElementsAre("one"));
    loop.RunFrame();  // nothing changed
    t->SetText("one");
    loop.RunFrame();
    EXPECT_THAT(seen, ElementsAre("one"));

    t->SetText("two");
    t->ForceMeshUpdate();  // generated now; nothing is left for the end of the frame
    loop.RunFrame();
    EXPECT_THAT(seen, ElementsAre("one", "two"));
    EXPECT_EQ(t->textInfo().characterCount, 3);
    UI::Text::TextChanged().RemoveListener(id);
}

}  // namespace
