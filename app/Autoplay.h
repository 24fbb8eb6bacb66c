#pragma once
// Autoplay: how the host plays on its own. The board's hint search picks a move; when it finds none, a
// bounded search for the longest chain that the board's connect rule admits; and when a screen locks
// the board, the button a player would press on it.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Host {

// The connect rule: may `end` join `chain` (first touched first)?
using ConnectRule = std::function<bool(std::span<const Core::Vector2Int> chain, Core::Vector2Int end)>;

// The longest chain of at least two cells that rule admits, grown one neighbour (of eight) at a time from
// start cells in scan order (y, then x); ties go to the first found. The search stops after budget
// calls of rule and keeps the best chain so far. Empty when no two cells connect.
std::vector<Core::Vector2Int> FindChain(int columns, int rows, const ConnectRule& rule, int budget = 20000);

// The button to press on an open screen: a collect panel's ad button (a pop paid by watching the
// simulated ad) or its claim button; on the rating prompt its fifth star, then (presses > 0) submit;
// else a close, return or dismiss button. names: the names of the screen's active buttons; presses: how
// often this screen was pressed already; the result is one of the names, or nullopt.
std::optional<std::string> ChooseButton(std::string_view screen, const std::vector<std::string>& names,
                                        int presses = 0);

}  // namespace Host
