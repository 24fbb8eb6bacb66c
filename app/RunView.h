#pragma once
// RunView: what --view prints and the summary of a run: the board as the player sees it with the
// score and balances after each move, the notes of what happened during the move, and one summary line.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/BoardView.h"

namespace Host {

// The board, the score and the balances of the running game (an empty board before the game is up).
BoardSnapshot ReadBoard();

class RunView {
public:
    // out must outlive the view.
    explicit RunView(std::ostream& out) : out_(out) {}

    // Something the player saw happen, printed under the next board.
    void Note(std::string text) { notes_.push_back(std::move(text)); }
    void ClearNotes() { notes_.clear(); }
    // The board after move (0: the start), then the notes since the last board.
    void PrintBoard(int move);
    // "summary: 4 moves, score 52, PayPal 1.25, Amazon 0.00, 2 cash pops, 61.3 s of game time in 3680 frames"
    void PrintSummary(int moves, int pops, int64_t gameMs, int64_t frames);

private:
    std::ostream& out_;
    std::vector<std::string> notes_;
};

}  // namespace Host
