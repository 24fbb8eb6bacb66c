#pragma once
// BoardView: the board as a player sees it, as text. The top row first; each cell shows its tile's value
// (2 to the power of its grade), a PayPal ball marked "P" and an Amazon ball "A", an empty cell ".".
//
//   move 3  score 52  PayPal 1.25  Amazon 0.00
//       2     4     4P    8     2
//      16     .     2     2     4A

#include <string>
#include <vector>

namespace Host {

struct ViewCell {
    int grade = 0;  // 0: no tile
    int kind = 0;   // 0 a tile, 1 a PayPal ball, 2 an Amazon ball
};

struct BoardSnapshot {
    int columns = 5;
    int rows = 0;
    std::vector<ViewCell> cells;  // index x + y * columns, y from the bottom
    double score = 0;
    float payPal = 0;
    float amazon = 0;
};

std::string RenderBoard(const BoardSnapshot& board, int move);

}  // namespace Host
