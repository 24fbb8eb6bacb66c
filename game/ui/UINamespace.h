#pragma once
// The game's screens live in Game::UI, which would hide the UI toolkit's namespace ::UI from every piece
// of code in namespace Game that writes "UI::Button". Qualified lookup through Game::UI falls back to the
// toolkit's names by this using-directive, so "UI::Button" keeps meaning ::UI::Button there.
namespace UI {}

namespace Game::UI {
using namespace ::UI;
}  // namespace Game::UI
