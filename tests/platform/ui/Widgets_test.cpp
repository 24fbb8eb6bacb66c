/*
 * Drives the slider, input field, image and mesh graphic through their public setters and checks
 * the state and notifications that follow. The slider and input field tests run tables of cases,
 * building fresh objects for each row and attaching listeners after the setup, so that the
 * recorded calls come from the action under test. Focus is gained by a click through the fixture's
 * dispatcher, and mesh rebuilds are counted by running frames of its loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using Scene::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Widgets : public UiFixture {};

TEST_F(Widgets, SliderKeepsItsValueInRangeAndReportsChanges) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float set;
        float value;
        bool notified;
    };
    // The set value is clamped, and rounded when whole is true: 3.6 becomes 4. A notification is
    // expected only if the stored value really moves, so the NaN case, which ends at the 0 it
    // already had, stays silent.
    const Case cases[] = {
        {"inside", 0, 1, false, 0.25f, 0.25f, true},
        {"above the maximum", 0, 1, false, 3, 1, true},
        {"below the minimum", 2, 5, false, -1, 2, false},  // already at the minimum: no change
        {"whole numbers round", 0, 10, true, 3.6f, 4, true},
        {"NaN falls to the minimum", 0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = MakeRect("Slider", MakeCanvas("Canvas"), {500, 500}, {200, 20});
        GameObject& fill = MakeRect("Fill", o, {500, 500}, {0, 0});
        auto* s = o.AddComponent<UI::Slider>();
        s->SetMaxValue(c.max);
        s->SetMinValue(c.min);
        s->SetWholeNumbers(c.whole);
        s->SetFillRect(fill.rectTransform());
        std::vector<float> seen;
        // Added after the range is configured, because SetMinValue(2) may itself move the value
        // and that must not be counted.
        s->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value);
        EXPECT_EQ(seen.size(), c.notified ? 1u : 0u);
        // The fill's right anchor follows the normalized value: 4 in the range 0 to 10 gives 0.4.
        EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax().x, s->normalizedValue());
    }
}

TEST_F(Widgets, InputFieldValidatesAndLimitsWhatIsTyped) {
    using CT = UI::InputField::ContentType;
    // A limit of 0 means no limit. The text column is what the field stores, and shown is what its
    // label displays, which differs for Pin and Password.
    struct Case {
        CT type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // A rejected character is skipped and typing goes on: in "-12a-3" the letter and the second
    // minus drop out, leaving "-123". Masks count characters, not bytes: the password has five
    // bytes in UTF-8 but four characters, so four asterisks.
    const Case cases[] = {
        {CT::Standard, 0, "Hello world", "Hello world", "Hello world"},
        {CT::Standard, 5, "Hello world", "Hello", "Hello"},
        {CT::IntegerNumber, 0, "-12a-3", "-123", "-123"},
        {CT::DecimalNumber, 0, "1.2.3", "1.23", "1.23"},
        {CT::Alphanumeric, 0, "ab_C-9", "abC9", "abC9"},
        {CT::EmailAddress, 0, "a b@c@d.e", "ab@cd.e", "ab@cd.e"},
        {CT::EmailAddress, 6, "player@mail.com", "player", "player"},
        {CT::Pin, 0, "12x34", "1234", "****"},
        {CT::Password, 0, "p\xC3\xA4ss", "p\xC3\xA4ss", "****"},
        {CT::Standard, 0, "line\nbreak", "linebreak", "linebreak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GameObject& o = MakeRect("Input", MakeCanvas("Canvas"), {500, 500}, {300, 60});
        auto* label = MakeRect("Text", o, {500, 500}, {300, 60}).AddComponent<UI::Text>();
        auto* field = o.AddComponent<UI::InputField>();
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetTextComponent(label);
        std::vector<std::string> changes;
        field->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(label->text(), c.shown);
        // One Type call raises one change with the final text, not one per character.
        EXPECT_THAT(changes, ElementsAre(c.text));
    }
}

TEST_F(Widgets, InputFieldEndsEditWithItsTextAndNotifiesOnlyRealChanges) {
    // The Image makes the field a raycast target, which lets the click at its centre reach it.
    auto* field =
        MakeImage("Input", MakeCanvas("Canvas"), {500, 500}, {300, 60}).AddComponent<UI::InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });

    dispatcher->Click({500, 500});
    EXPECT_TRUE(field->isFocused());
    field->SetText("a@b.c");
    // Setting the same text again must not add a second change.
    field->SetText("a@b.c");
    // Bypasses onValueChanged but still replaces the text, as EndEdit shows by reporting "quiet".
    field->SetTextWithoutNotify("quiet");
    field->EndEdit();
    EXPECT_THAT(changes, ElementsAre("a@b.c"));
    EXPECT_THAT(ends, ElementsAre("quiet"));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(Widgets, ImageFillStaysInRangeAndNativeSizeFollowsTheSprite) {
    auto* image = MakeImage("Bar", MakeCanvas("Canvas"), {500, 500}, {10, 10}).GetComponent<UI::Image>();
    struct Case {
        float set;
        float fill;
    };
    // Values outside 0 to 1 are clamped to the nearer end, and NaN becomes 0.
    for (const Case& c : {Case{0.75f, 0.75f}, Case{2, 1}, Case{-1, 0}, Case{std::nanf(""), 0}}) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
    }
    image->SetSprite(std::make_shared<Scene::Sprite>("coin", 180, 90, 200));
    // With the anchors in opposite corners the rect would stretch with its parent. SetNativeSize
    // must still give exactly 90 x 45, so the test checks the resulting rect rather than the size
    // delta.
    image->rectTransform()->SetAnchorMin({0, 0});
    image->rectTransform()->SetAnchorMax({1, 1});
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), (Core::Vector2{90, 45}));
}

// Builds the base class's quad and, when broken is set, adds a triangle whose index 9 lies past
// the four vertices 0 to 3.
class Quad : public UI::MeshGraphic {
public:
    bool broken = false;

protected:
    void OnPopulateMesh(UI::VertexHelper& vh) override {
        UI::MeshGraphic::OnPopulateMesh(vh);
        if (broken) {
            vh.AddTriangle(0, 1, 9);
        }
    }
};

TEST_F(Widgets, MeshGraphicRebuildsOnlyWhenDirty) {
    auto* quad = MakeRect("Quad", MakeCanvas("Canvas"), {500, 500}, {100, 50}).AddComponent<Quad>();
    loop.RunFrame();
    EXPECT_EQ(quad->rebuildCount(), 1);
    // Positions are relative to the rect's centre, so the top-right corner of 100 x 50 is (50,
    // 25).
    EXPECT_EQ(quad->mesh().vertices[2].position, (Core::Vector3{50, 25, 0}));
    loop.RunFrames(2);
    EXPECT_EQ(quad->rebuildCount(), 1);
    quad->SetAllDirty();
    // Two marks before a frame collapse into one rebuild, so the count goes from 1 to 2.
    quad->SetAllDirty();
    loop.RunFrame();
    EXPECT_EQ(quad->rebuildCount(), 2);

    // Triangles pointing past the vertices would make a renderer read out of bounds.
    quad->broken = true;
    // Setting broken alone does not mark the mesh, so the rebuild has to be requested.
    quad->SetVerticesDirty();
    Core::LogCapture log;
    // No frame runs here: reading mesh() rebuilds the dirty mesh, so the log capture must already
    // exist. One bad index discards all the triangles, the valid ones included, while the four
    // vertices stay.
    EXPECT_THAT(quad->mesh().indices, IsEmpty());
    EXPECT_EQ(quad->mesh().vertices.size(), 4u);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "out of range"));
}

}  // namespace
