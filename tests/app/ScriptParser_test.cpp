/*
 * Feeds script texts to ParseScript and checks either the list of steps it builds or the error it
 * returns. Steps unwraps a parse that should succeed, while the failing tests compare the status
 * text, which starts with the number of the faulty line. The tables cover malformed commands,
 * cells beyond the board passed in and control bytes echoed in a message. LoadScript is tried with
 * a missing path only. The tests share no changing state, so a table row can be added on its own.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace Host {
namespace {

using ScriptParse = Core::Result<std::vector<ScriptStep>>;

// Records a failure without stopping the test and then returns a shared empty list, so the
// reference stays valid after a failed parse. On success it points into `parse`, so keep the parse
// in a named variable when the steps are used past one expression.
const std::vector<ScriptStep>& Steps(const ScriptParse& parse) {
    static const std::vector<ScriptStep> none;
    if (!parse.ok()) {
        ADD_FAILURE() << parse.status().message();
        return none;
    }
    return *parse;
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
        "type UIRoot/UIVexaPPAccount/Panel/InputEmail  a b@c.com \n"
        "type UIRoot/UIVexaPPAccount/Panel/InputAccount\n"
        "focus off\n"
        "pause on\n"
        "quit");
    const auto& steps = Steps(parse);
    // Stops here on a wrong count, since the checks below index up to 10.
    ASSERT_EQ(steps.size(), 11u);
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
    EXPECT_EQ(steps[6].kind, StepKind::Type);
    EXPECT_EQ(steps[6].path, "UIRoot/UIVexaPPAccount/Panel/InputEmail");
    EXPECT_EQ(steps[6].text, "a b@c.com");  // the rest of the line, blanks inside kept
    EXPECT_EQ(steps[7].kind, StepKind::Type);
    EXPECT_EQ(steps[7].text, "") << "an empty text clears the field";
    EXPECT_EQ(steps[8].kind, StepKind::Focus);
    EXPECT_FALSE(steps[8].on);
    EXPECT_EQ(steps[9].kind, StepKind::Pause);
    EXPECT_TRUE(steps[9].on);
    EXPECT_EQ(steps[10].kind, StepKind::Quit);
    EXPECT_EQ(steps[10].line, 13);
}

TEST(ScriptParser, EmptyScriptHasNoSteps) {
    EXPECT_TRUE(Steps(ParseScript("")).empty());
    EXPECT_TRUE(Steps(ParseScript("\n# only comments\n\n")).empty());
}

// A script that must fail, the line its error must name and a fragment the message must contain.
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
        {"type", 1, "type: expected an input field's scene path"},
        {"focus", 1, "focus: expected \"focus on\" or \"focus off\""},
        {"pause maybe", 1, "pause: expected \"pause on\""},
        {"wait 1\n\n# ok\nWAIT 2", 4, "unknown command \"WAIT\""},
    };
    for (const auto& c : cases) {
        const auto parse = ParseScript(c.script);
        ASSERT_FALSE(parse.ok()) << c.script;
        const std::string& message = parse.status().message();
        EXPECT_EQ(parse.status().kind(), Core::StatusKind::InvalidArgument) << c.script;
        EXPECT_EQ(message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
            << c.script << " -> " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.script << " -> " << message;
    }
}

TEST(ScriptParser, FirstBadLineStopsTheParse) {
    const auto parse = ParseScript("wait 1\nfly\nwait x");
    ASSERT_FALSE(parse.ok());
    EXPECT_EQ(parse.status().message().rfind("line 2: ", 0), 0u) << parse.status().message();
}

// The run's board decides which cells exist: a 1080x1920 screen has 7 rows, a 16:10 one 5.
TEST(ScriptParser, CellsAreCheckedAgainstTheRunsBoard) {
    struct Case {
        BoardSize board;
        const char* script;
        const char* says;  // empty: parses
    };
    const Case cases[] = {
        {{5, 7}, "wait 10\ndrag 0,6 1,6\n", ""},
        {{5, 7}, "wait 10\ndrag 0,7 1,7\n", "line 2: cell 0,7 is off the board (5 columns, 7 rows)"},
        {{5, 7}, "press 4,7", "line 1: cell 4,7 is off"},
        {{5, 5}, "move 2,5", "line 1: cell 2,5 is off the board (5 columns, 5 rows)"},
        {{5, 5}, "drag 3,4 4,4", ""},
        {{5, 8}, "drag 0,7 1,7", ""},
    };
    for (const auto& c : cases) {
        const auto parse = ParseScript(c.script, c.board);
        if (*c.says == '\0') {
            EXPECT_TRUE(parse.ok()) << c.script << " -> " << parse.status().message();
        } else {
            ASSERT_FALSE(parse.ok()) << c.script;
            // `says` must start the message here, not just occur in it, so a row spells the text
            // out from `line` on. It may stop early, as `cell 4,7 is off` does.
            EXPECT_EQ(parse.status().message().rfind(c.says, 0), 0u) << parse.status().message();
        }
    }
}

// The script's words come back in errors; a control byte among them must not reach the terminal raw.
TEST(ScriptParser, ErrorsEscapeControlBytes) {
    struct Case {
        std::string script;
        const char* says;
    };
    // The C1 row splits its literal because a hex escape takes in every hex digit that follows:
    // unsplit, the 31 would join 9b in one escape instead of staying text.
    const Case cases[] = {
        {"\x1b[2Jwipe", "unknown command \"\\x1b[2Jwipe\""},
        {"wait 1\x07", "got \"1\\x07\""},
        {"drag 0,0 1;\x7f", "got \"1;\\x7f\""},
        {"go\xc2\x9b"
         "31m",
         "\"go\\u009b31m\""},                              // C1 CSI
        {"go\xff\xfe", "\"go\\xff\\xfe\""},                // not UTF-8
        {"d\xc3\xa9j\xc3\xa0", "\"d\xc3\xa9j\xc3\xa0\""},  // plain UTF-8 stays
    };
    for (const auto& c : cases) {
        const auto parse = ParseScript(c.script);
        ASSERT_FALSE(parse.ok());
        const std::string& message = parse.status().message();
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        for (char ch : message) {
            // Where char is signed, a UTF-8 byte such as c3 would be negative and pass for a
            // control byte below 0x20; the cast keeps it at 195.
            const auto b = static_cast<unsigned char>(ch);
            EXPECT_FALSE(b < 0x20 || b == 0x7f)
                << "raw control byte " << int{b} << " in " << Printable(message);
        }
    }
}

// A missing file is NotFound, unlike a faulty script, which is InvalidArgument, and the message
// carries the path as given.
TEST(ScriptParser, LoadScriptNamesTheFile) {
    const auto missing = LoadScript("/no/such/moves.txt", kLargestBoard);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.status().kind(), Core::StatusKind::NotFound);
    EXPECT_NE(missing.status().message().find("/no/such/moves.txt"), std::string::npos);
}

}  // namespace
}  // namespace Host
