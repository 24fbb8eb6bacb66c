#pragma once
// The host's script language: one command a line, parsed whole before the run starts.
//
//   wait MS                  let MS milliseconds of game time pass
//   drag X,Y X,Y ...         press on the first cell's centre, one frame per further cell, release on
//                            the next frame (at least two cells)
//   press X,Y | move X,Y     the pointer on a board cell, one frame each
//   release                  lift the pointer where it is, one frame
//   click PATH               a UI object by its scene path ("UIRoot/GameUI.prefab/m_BtnSetting")
//   type PATH TEXT           focus the input field at PATH (no blanks in it), replace its text by TEXT
//                            (the rest of the line, may be empty) as typing would, end editing
//   focus on|off             the app gains or loses focus
//   pause on|off             the app is paused or resumed
//   quit                     end the run here
// Cells are board cells: X the column from the left, Y the row from the bottom, both checked against
// the board the run will have. Blank lines and lines starting with '#' are skipped.
//
// An error names the line ("line 3: ..."); the script's own words in it pass Printable, so a control
// byte of the file cannot reach the terminal.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"

namespace Host {

enum class StepKind { Wait, Drag, Press, Move, Release, Click, Type, Focus, Pause, Quit };

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

struct ScriptStep {
    StepKind kind = StepKind::Wait;
    int line = 0;             // 1-based line of the script
    int64_t ms = 0;           // wait
    std::vector<Cell> cells;  // drag (two or more), press and move (one)
    std::string path;         // click, type
    std::string text;         // type
    bool on = false;          // focus, pause
};

// The cells a script may name.
struct BoardSize {
    int columns = 5;
    int rows = 8;
};

// Every board the game can make: 5 columns, 5 to 8 rows by the screen's shape.
inline constexpr BoardSize kLargestBoard{5, 8};
inline constexpr int64_t kMaxWaitMs = 24LL * 3600 * 1000;

// The steps, or an InvalidArgument status whose message starts with "line N: ".
[[nodiscard]] Core::Result<std::vector<ScriptStep>> ParseScript(std::string_view text,
                                                                BoardSize board = kLargestBoard);

// OutOfRange when the cell is not on the board, with a message that says so.
[[nodiscard]] Core::Status CheckCell(Cell cell, BoardSize board);

// Reads and parses a script file; a file that cannot be read is NotFound.
[[nodiscard]] Core::Result<std::vector<ScriptStep>> LoadScript(const std::filesystem::path& file,
                                                               BoardSize board);

// text with its control bytes (C0, DEL, C1) and bytes that are not UTF-8 written as escapes ("\x1b",
// "\u009b"), so it prints as one plain line.
std::string Printable(std::string_view text);

}  // namespace Host
