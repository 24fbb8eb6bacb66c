#pragma once
// The host's script language: one command a line, parsed whole before the run starts.
//
//   wait MS                  let MS milliseconds of game time pass
//   drag X,Y X,Y ...         press on the first cell's centre, one frame per further cell, release on
//                            the next frame (at least two cells)
//   press X,Y | move X,Y     the pointer on a board cell, one frame each
//   release                  lift the pointer where it is, one frame
//   click PATH               a UI object by its scene path ("UIRoot/GameUI.prefab/m_BtnSetting")
//   focus on|off             the app gains or loses focus
//   pause on|off             the app is paused or resumed
//   quit                     end the run here
// Cells are board cells: X the column 0..4 from the left, Y the row from the bottom (0..7; the board's
// real height is checked when the step runs). Blank lines and lines starting with '#' are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Host {

enum class StepKind { Wait, Drag, Press, Move, Release, Click, Focus, Pause, Quit };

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
    std::string path;         // click
    bool on = false;          // focus, pause
};

struct ScriptError {
    int line = 0;
    std::string message;  // "line 3: ..."
};

using ScriptParse = std::variant<std::vector<ScriptStep>, ScriptError>;

inline constexpr int kMaxColumns = 5;
inline constexpr int kMaxRows = 8;
inline constexpr int64_t kMaxWaitMs = 24LL * 3600 * 1000;

[[nodiscard]] ScriptParse ParseScript(std::string_view text);

}  // namespace Host
