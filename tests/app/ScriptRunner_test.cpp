/*
 * Runs one-line scripts against an input field in a scene and checks the field's text and its
 * end-of-edit event. Run sends the text through ParseScript and hands the steps to RunScript,
 * which finds the field by its scene path. The fixture builds a new loop, scene and field for each
 * test, on a virtual clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Frames.h"
#include "app/Pointer.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/InputField.h"

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the scene exists when the objects are
    // created. The listener is added after the first SetText, so that text can't be counted as an
    // edit.
    ScriptRunnerTest() {
        Scene::GameObject& root = Scene::GameObject::Create("UIRoot", nullptr, Scene::TransformKind::Rect);
        Scene::GameObject& object = Scene::GameObject::Create("Field", &root.transform(), Scene::TransformKind::Rect);
        field = object.AddComponent<UI::InputField>();
        field->SetText("old@example.com");
        endEdits = 0;
        field->onEndEdit().AddListener([this](const std::string& text) {
            ++endEdits;
            ended = text;
        });
    }

    Host::ScriptOutcome Run(const std::string& script) {
        auto steps = Host::ParseScript(script);
        EXPECT_TRUE(steps.ok()) << steps.status().ToString();
        return Host::RunScript(steps.ok() ? *steps : std::vector<Host::ScriptStep>{}, frames, pointer);
    }

    // Order matters: scene and frames take the loop and pointer takes the frames, so each is
    // declared after what it uses.
    Loop::MainLoop loop{Loop::ClockMode::Virtual};
    Scene::SceneManager scene{loop};
    Host::Frames frames{loop, false, std::nullopt, nullptr};
    Host::Pointer pointer{frames};
    UI::InputField* field = nullptr;
    int endEdits = 0;
    std::string ended;
};

TEST_F(ScriptRunnerTest, TypeReplacesTheFieldsTextAndEndsEditing) {
    const auto outcome = Run("type UIRoot/Field a@b.com\n");
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.ToString();
    EXPECT_EQ(field->text(), "a@b.com");
    EXPECT_EQ(endEdits, 1);
    EXPECT_EQ(ended, "a@b.com");

    ASSERT_TRUE(Run("type UIRoot/Field\n").status.ok());
    EXPECT_EQ(field->text(), "") << "an empty text clears the field";
}

TEST_F(ScriptRunnerTest, TypeIntoNothingStopsTheScript) {
    const auto outcome = Run("type UIRoot/Missing a@b.com\n");
    EXPECT_EQ(outcome.status.kind(), Core::StatusKind::NotFound);
    EXPECT_NE(outcome.status.message().find("no active input field"), std::string::npos)
        << outcome.status.message();
    EXPECT_EQ(field->text(), "old@example.com");
}

}  // namespace
