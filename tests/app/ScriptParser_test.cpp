#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace Host {
namespace {

const std::vector<ScriptStep>& Steps(const ScriptParse& parse) {
    static const std::vector<ScriptStep> none;
    if (const auto* error = std::get_if<ScriptError>(&parse)) {
        ADD_FAILURE() << error->message;
        return none;
    }
    return std::get<std::vector<ScriptStep>>(parse);
}

TEST(ScriptParser, ReadsEveryCommandWithItsLine) {
    const auto parse = ParseScript(
        "# a comment\n"
        "wait 1500\n"
        "\n"
        "drag 0,0 1,0 2,1\r\n"
        "press 4,7\n"
        "  move 3,6  \n"
        "release\n"
        "click UIRoot/GameUI.prefab/Top Bar/m_SettingBtn\n"
        "focus off\n"
        "pause on\n"
        "quit");
    const auto& steps = Steps(parse);
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[0].kind, StepKind::Wait);
    EXPECT_EQ(steps[0].ms, 1500);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, StepKind::Drag);
    EXPECT_EQ(steps[1].cells, (std::vector<Cell>{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].kind, StepKind::Press);
    EXPECT_EQ(steps[2].cells, (std::vector<Cell>{{4, 7}}));
    EXPECT_EQ(steps[3].kind, StepKind::Move);
    EXPECT_EQ(steps[4].kind, StepKind::Release);
    EXPECT_EQ(steps[5].kind, StepKind::Click);
    EXPECT_EQ(steps[5].path, "UIRoot/GameUI.prefab/Top Bar/m_SettingBtn");  // blanks inside a name stay
    EXPECT_EQ(steps[6].kind, StepKind::Focus);
    EXPECT_FALSE(steps[6].on);
    EXPECT_EQ(steps[7].kind, StepKind::Pause);
    EXPECT_TRUE(steps[7].on);
    EXPECT_EQ(steps[8].kind, StepKind::Quit);
    EXPECT_EQ(steps[8].line, 11);
}

TEST(ScriptParser, EmptyScriptHasNoSteps) {
    EXPECT_TRUE(Steps(ParseScript("")).empty());
    EXPECT_TRUE(Steps(ParseScript("\n# only comments\n\n")).empty());
}

struct BadCase {
    const char* script;
    int line;
    const char* says;
};

TEST(ScriptParser, BadLinesNameTheLineAndTheFault) {
    const BadCase cases[] = {
        {"jump 1", 1, "unknown command \"jump\""},
        {"wait", 1, "expected \"wait MS\""},
        {"wait -5", 1, "wait: expected milliseconds"},
        {"wait 10ms", 1, "wait: expected milliseconds"},
        {"wait 1 2", 1, "expected \"wait MS\""},
        {"wait 100000000000", 1, "wait: expected milliseconds"},
        {"wait 5\ndrag 0,0", 2, "drag: expected at least two cells"},
        {"drag 0,0 1;1", 1, "expected a cell X,Y"},
        {"drag 0,0 5,0", 1, "cell 5,0 is off the board"},
        {"drag 0,0 0,8", 1, "cell 0,8 is off the board"},
        {"press -1,0", 1, "off the board"},
        {"press 1,x", 1, "whole numbers"},
        {"press 1,1 2,2", 1, "expected \"press X,Y\""},
        {"move", 1, "expected \"move X,Y\""},
        {"release 1,1", 1, "expected \"release\" with nothing after it"},
        {"quit now", 1, "expected \"quit\""},
        {"click", 1, "click: expected a scene path"},
        {"focus", 1, "focus: expected \"focus on\" or \"focus off\""},
        {"pause maybe", 1, "pause: expected \"pause on\""},
        {"wait 1\n\n# ok\nWAIT 2", 4, "unknown command \"WAIT\""},
    };
    for (const auto& c : cases) {
        const auto parse = ParseScript(c.script);
        const auto* error = std::get_if<ScriptError>(&parse);
        ASSERT_NE(error, nullptr) << c.script;
        EXPECT_EQ(error->line, c.line) << c.script;
        EXPECT_EQ(error->message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error->message;
        EXPECT_NE(error->message.find(c.says), std::string::npos) << c.script << " -> " << error->message;
    }
}

TEST(ScriptParser, FirstBadLineStopsTheParse) {
    const auto parse = ParseScript("wait 1\nfly\nwait x");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parse));
    EXPECT_EQ(std::get<ScriptError>(parse).line, 2);
}

}  // namespace
}  // namespace Host
