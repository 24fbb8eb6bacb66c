#include "app/ScriptParser.h"

#include <charconv>
#include <optional>

namespace Host {

namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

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
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// "X,Y" -> a cell, or the reason it is not one.
std::variant<Cell, std::string> ParseCell(std::string_view word) {
    const auto comma = word.find(',');
    if (comma == std::string_view::npos) {
        return "expected a cell X,Y, got \"" + std::string(word) + "\"";
    }
    auto x = Number<int>(word.substr(0, comma));
    auto y = Number<int>(word.substr(comma + 1));
    if (!x || !y) {
        return "expected a cell X,Y of whole numbers, got \"" + std::string(word) + "\"";
    }
    if (*x < 0 || *x >= kMaxColumns || *y < 0 || *y >= kMaxRows) {
        return "cell " + std::string(word) + " is off the board (X 0.." + std::to_string(kMaxColumns - 1) +
               ", Y 0.." + std::to_string(kMaxRows - 1) + ")";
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

// One line to a step, or an error text without the line number.
std::variant<ScriptStep, std::string> ParseLine(std::string_view line) {
    auto words = Words(line);
    const std::string_view command = words[0];
    const size_t args = words.size() - 1;
    ScriptStep step;
    auto exactly = [&](size_t n, const char* form) -> std::optional<std::string> {
        if (args != n) {
            return std::string("expected \"") + form + "\"";
        }
        return std::nullopt;
    };
    if (command == "wait") {
        if (auto e = exactly(1, "wait MS")) {
            return *e;
        }
        auto ms = Number<int64_t>(words[1]);
        if (!ms || *ms < 0 || *ms > kMaxWaitMs) {
            return "wait: expected milliseconds from 0 to " + std::to_string(kMaxWaitMs) + ", got \"" +
                   std::string(words[1]) + "\"";
        }
        step.kind = StepKind::Wait;
        step.ms = *ms;
        return step;
    }
    if (command == "drag" || command == "press" || command == "move") {
        const bool drag = command == "drag";
        if (drag && args < 2) {
            return "drag: expected at least two cells, \"drag X,Y X,Y ...\"";
        }
        if (!drag) {
            if (auto e = exactly(1, command == "press" ? "press X,Y" : "move X,Y")) {
                return *e;
            }
        }
        step.kind = drag ? StepKind::Drag : (command == "press" ? StepKind::Press : StepKind::Move);
        for (size_t i = 1; i < words.size(); ++i) {
            auto cell = ParseCell(words[i]);
            if (auto* why = std::get_if<std::string>(&cell)) {
                return std::string(command) + ": " + *why;
            }
            step.cells.push_back(std::get<Cell>(cell));
        }
        return step;
    }
    if (command == "release" || command == "quit") {
        if (auto e = exactly(0, command == "release" ? "release" : "quit")) {
            return *e + " with nothing after it";
        }
        step.kind = command == "release" ? StepKind::Release : StepKind::Quit;
        return step;
    }
    if (command == "click") {
        // The path is the rest of the line: object names may hold blanks.
        std::string_view rest = Trim(Trim(line).substr(command.size()));
        if (rest.empty()) {
            return "click: expected a scene path, \"click PATH\"";
        }
        step.kind = StepKind::Click;
        step.path = std::string(rest);
        return step;
    }
    if (command == "focus" || command == "pause") {
        auto on = args == 1 ? OnOff(words[1]) : std::nullopt;
        if (!on) {
            return std::string(command) + ": expected \"" + std::string(command) + " on\" or \"" +
                   std::string(command) + " off\"";
        }
        step.kind = command == "focus" ? StepKind::Focus : StepKind::Pause;
        step.on = *on;
        return step;
    }
    return "unknown command \"" + std::string(command) +
           "\" (expected wait, drag, press, move, release, click, focus, pause or quit)";
}

}  // namespace

ScriptParse ParseScript(std::string_view text) {
    std::vector<ScriptStep> steps;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++number;
        std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) {
                break;
            }
            continue;
        }
        auto parsed = ParseLine(line);
        if (auto* why = std::get_if<std::string>(&parsed)) {
            return ScriptError{number, "line " + std::to_string(number) + ": " + *why};
        }
        auto step = std::get<ScriptStep>(std::move(parsed));
        step.line = number;
        steps.push_back(std::move(step));
        if (end == text.size()) {
            break;
        }
    }
    return steps;
}

}  // namespace Host
