/*
 * Turns script text into a list of steps, one per line, and stops at the first line that is wrong.
 * LoadScript reads the file and calls ParseScript, which splits and numbers the lines and gives
 * each one that is neither blank nor a comment to ParseLine. Errors gain context on the way out:
 * ParseLine gives the reason, ParseScript the line number, LoadScript the file name. Words from
 * the script pass through Printable before they enter a message, so control bytes in a script
 * cannot reach the terminal.
 */
#include "app/ScriptParser.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Utf.h"

namespace Host {

namespace {

// Carriage returns count as blanks, so scripts with Windows line ends parse the same.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The words are views into s, not copies. The "type" command relies on this to work out where a
// word ends within its line, and s must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') {
            ++j;
        }
        // False only when trailing blanks ended the text; without the check an empty word would be
        // added.
        if (j > i) {
            words.push_back(s.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12a" stops early with ptr before end, and a value too
    // large for T sets ec. from_chars also takes no leading blank or plus sign.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

Core::Status Bad(std::string why) {
    return Core::InvalidArgumentError(std::move(why));
}

// A word of the script inside an error text.
std::string Quoted(std::string_view word) {
    return "\"" + Printable(word) + "\"";
}

// "X,Y" -> a cell, or the reason it is not one.
Core::Result<Cell> ParseCell(std::string_view word) {
    // Splits at the first comma, so "1,2,3" leaves "2,3" for y, which Number refuses.
    const auto comma = word.find(',');
    if (comma == std::string_view::npos) {
        return Bad("expected a cell X,Y, got " + Quoted(word));
    }
    auto x = Number<int>(word.substr(0, comma));
    auto y = Number<int>(word.substr(comma + 1));
    if (!x || !y) {
        return Bad("expected a cell X,Y of whole numbers, got " + Quoted(word));
    }
    return Cell{*x, *y};
}

std::optional<bool> OnOff(std::string_view word) {
    if (word == "on") {
        return true;
    }
    if (word == "off") {
        return false;
    }
    return std::nullopt;
}

// One line to a step, or why not (without the line number).
Core::Result<ScriptStep> ParseLine(std::string_view line, BoardSize board) {
    // line must hold at least one word, or words[0] would be out of bounds. ParseScript ensures
    // this by trimming each line and skipping the empty ones.
    auto words = Words(line);
    const std::string_view command = words[0];
    const size_t args = words.size() - 1;
    ScriptStep step;
    // Checks the number of words after the command; form is the usage shown in the error.
    auto exactly = [&](size_t n, const char* form, const char* more = "") -> Core::Status {
        if (args != n) {
            return Bad(std::string("expected \"") + form + "\"" + more);
        }
        return {};
    };
    if (command == "wait") {
        if (auto e = exactly(1, "wait MS"); !e.ok()) {
            return e;
        }
        auto ms = Number<int64_t>(words[1]);
        // Zero is allowed and so is kMaxWaitMs itself. Number has already refused values that do
        // not fit in 64 bits.
        if (!ms || *ms < 0 || *ms > kMaxWaitMs) {
            return Bad("wait: expected milliseconds from 0 to " + std::to_string(kMaxWaitMs) + ", got " +
                       Quoted(words[1]));
        }
        step.kind = StepKind::Wait;
        step.ms = *ms;
        return step;
    }
    if (command == "drag" || command == "press" || command == "move") {
        const bool drag = command == "drag";
        if (drag && args < 2) {
            return Bad("drag: expected at least two cells, \"drag X,Y X,Y ...\"");
        }
        // A drag takes any number of cells from two up, while press and move take exactly one; all
        // three share the loop below.
        if (!drag) {
            if (auto e = exactly(1, command == "press" ? "press X,Y" : "move X,Y"); !e.ok()) {
                return e;
            }
        }
        step.kind = drag ? StepKind::Drag : (command == "press" ? StepKind::Press : StepKind::Move);
        for (size_t i = 1; i < words.size(); ++i) {
            auto cell = ParseCell(words[i]);
            if (!cell.ok()) {
                return Bad(std::string(command) + ": " + cell.status().message());
            }
            // Checked while parsing, so a cell off the board is reported before any step is handed
            // out. The error is wrapped again, which makes it an invalid argument rather than out
            // of range.
            if (auto on = CheckCell(*cell, board); !on.ok()) {
                return Bad(on.message());
            }
            step.cells.push_back(*cell);
        }
        return step;
    }
    if (command == "release" || command == "quit") {
        if (auto e = exactly(0, command == "release" ? "release" : "quit", " with nothing after it");
            !e.ok()) {
            return e;
        }
        step.kind = command == "release" ? StepKind::Release : StepKind::Quit;
        return step;
    }
    if (command == "click") {
        // The path is the rest of the line: object names may hold blanks.
        std::string_view rest = Trim(Trim(line).substr(command.size()));
        if (rest.empty()) {
            return Bad("click: expected a scene path, \"click PATH\"");
        }
        step.kind = StepKind::Click;
        step.path = std::string(rest);
        return step;
    }
    if (command == "type") {
        if (args < 1) {
            return Bad("type: expected an input field's scene path, \"type PATH TEXT\"");
        }
        step.kind = StepKind::Type;
        // Here the path is a single word, unlike in "click", because the text follows it; a path
        // with blanks cannot be given.
        step.path = std::string(words[1]);
        // The text is the rest of the line after the path.
        const size_t after = static_cast<size_t>(words[1].data() + words[1].size() - line.data());
        // For "type a/b hi there" the path ends at offset 8, and the rest, trimmed, is "hi there"
        // with its inner blanks kept. With nothing after the path the text is empty, which clears
        // the field.
        step.text = std::string(Trim(line.substr(after)));
        return step;
    }
    if (command == "focus" || command == "pause") {
        // A wrong number of words gives no value either, so it ends in the same error as a word
        // other than on or off.
        auto on = args == 1 ? OnOff(words[1]) : std::nullopt;
        if (!on) {
            return Bad(std::string(command) + ": expected \"" + std::string(command) + " on\" or \"" +
                       std::string(command) + " off\"");
        }
        step.kind = command == "focus" ? StepKind::Focus : StepKind::Pause;
        step.on = *on;
        return step;
    }
    return Bad("unknown command " + Quoted(command) +
               " (expected wait, drag, press, move, release, click, type, focus, pause or quit)");
}

}  // namespace

Core::Result<std::vector<ScriptStep>> ParseScript(std::string_view text, BoardSize board) {
    std::vector<ScriptStep> steps;
    int number = 0;
    size_t start = 0;
    // An empty text still passes once, as a single blank line, and gives an empty list of steps.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++number;
        std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        // The line is already trimmed, so an indented # starts a comment too. A # after a command
        // does not.
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        auto parsed = ParseLine(line, board);
        if (!parsed.ok()) {
            return Bad("line " + std::to_string(number) + ": " + parsed.status().message());
        }
        auto step = *std::move(parsed);
        step.line = number;
        steps.push_back(std::move(step));
        if (end == text.size()) {
            break;
        }
    }
    return steps;
}

Core::Status CheckCell(Cell cell, BoardSize board) {
    // Cells count from 0, so on a board of 6 columns x runs from 0 to 5. A board without columns
    // or rows accepts no cell.
    if (cell.x < 0 || cell.x >= board.columns || cell.y < 0 || cell.y >= board.rows) {
        return Core::OutOfRangeError("cell " + std::to_string(cell.x) + "," + std::to_string(cell.y) +
                                     " is off the board (" + std::to_string(board.columns) + " columns, " +
                                     std::to_string(board.rows) + " rows)");
    }
    return {};
}

Core::Result<std::vector<ScriptStep>> LoadScript(const std::filesystem::path& file, BoardSize board) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file stream, which fails when the file cannot be opened. An empty file only marks
    // the string stream as failed, so it counts as a script without steps.
    if (!in) {
        return Core::NotFoundError("cannot read the script " + Printable(file.string()));
    }
    auto steps = ParseScript(text.str(), board);
    if (!steps.ok()) {
        return Core::InvalidArgumentError(Printable(file.string()) + ": " + steps.status().message());
    }
    return steps;
}

// Makes text fit for one line of output: readable characters stay, control characters and broken
// UTF-8 become escapes. An escape byte, 0x1B, comes out as the four characters \x1b.
std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    auto escapeByte = [&](unsigned char b) {
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    };
    size_t pos = 0;
    while (pos < text.size()) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            // Tabs and line breaks are escaped too, which keeps a message on one line.
            if (byte < 0x20 || byte == 0x7F) {
                escapeByte(byte);
            } else {
                out += static_cast<char>(byte);
            }
            ++pos;
            continue;
        }
        const size_t start = pos;
        // Moves pos past the bytes it read; the difference to start is the sequence as it stood in
        // the text.
        const char32_t cp = Core::NextCodePoint(text, pos);
        const std::string_view sequence = text.substr(start, pos - start);
        // The replacement character can mean a decoding failure or a real U+FFFD in the text. Only
        // the real one has exactly these three bytes, and it is kept; a broken sequence is escaped
        // byte by byte.
        if (cp == Core::kReplacementChar && sequence != "\xEF\xBF\xBD") {
            for (char c : sequence) {
                escapeByte(static_cast<unsigned char>(c));
            }
        } else if (cp >= 0x80 && cp <= 0x9F) {
            // C1 controls: some terminals read U+009B as the start of a command.
            out += "\\u00";
            out += kHex[(cp >> 4) & 0xF];
            out += kHex[cp & 0xF];
        } else {
            out += sequence;
        }
    }
    return out;
}

}  // namespace Host
