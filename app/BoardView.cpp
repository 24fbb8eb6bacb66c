/*
 * Formats a board snapshot as text: a header line, then one line for each row, from the highest y
 * down because y counts from the bottom.
 */
#include "app/BoardView.h"

#include <cmath>
#include <cstdio>

namespace Host {

std::string RenderBoard(const BoardSnapshot& board, int move) {
    char head[160];
    std::snprintf(head, sizeof head, "move %d  score %.0f  PayPal %.2f  Amazon %.2f\n", move, board.score,
                  static_cast<double>(board.payPal), static_cast<double>(board.amazon));
    std::string out = head;
    for (int y = board.rows - 1; y >= 0; --y) {
        for (int x = 0; x < board.columns; ++x) {
            const size_t i = static_cast<size_t>(x + y * board.columns);
            // A snapshot with too few cells shows the absent ones as empty.
            const ViewCell cell = i < board.cells.size() ? board.cells[i] : ViewCell{};
            char text[24];
            if (cell.grade <= 0) {
                std::snprintf(text, sizeof text, "%5s ", ".");
            } else {
                const char mark = cell.kind == 1 ? 'P' : (cell.kind == 2 ? 'A' : ' ');
                // ldexp gives 2 to the power of grade: grade 3 with kind 1 prints 8P, padded to
                // six characters.
                std::snprintf(text, sizeof text, "%5.0f%c", std::ldexp(1.0, cell.grade), mark);
            }
            out += text;
        }
        // The newline that ends the line before stops this trimming.
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        out += '\n';
    }
    return out;
}

}  // namespace Host
