/*
 * Collects the state of the running game from its services into a snapshot and prints it, either
 * as a board with the pending notes or as one summary line. Nothing is cached between calls: each
 * print reads the game afresh, and only the notes are kept until a board shows them.
 */
#include "app/RunView.h"

#include <cstdio>

#include "framework/extra/Services.h"
#include "game/level/ILevel.h"
#include "game/node/INode.h"
#include "game/interfaces/IStage.h"
#include "services/vexa/VexaApi.h"

namespace Host {

BoardSnapshot ReadBoard() {
    using Norvik::Extra::Services;
    BoardSnapshot b;
    auto stage = Services::Find<Game::Stage::IStage>();
    auto node = Services::Find<Game::INode>();
    // Both services are needed for the cells; without either the snapshot keeps its default size
    // and no cells.
    if (stage && node) {
        b.columns = stage->Column();
        b.rows = stage->Row();
        // Filled row by row, so cell (x, y) sits at index y * columns + x. A missing tile still
        // adds a default cell, or all later ones would shift.
        for (int y = 0; y < b.rows; ++y) {
            for (int x = 0; x < b.columns; ++x) {
                // What the player sees is the tile: a ball's kind lives only there.
                const Game::ITile* tile = node->GetNode(x, y);
                b.cells.push_back(tile != nullptr ? ViewCell{tile->P(), static_cast<int>(tile->NodeState())}
                                                  : ViewCell{});
            }
        }
    }
    if (auto level = Services::Find<Game::Controller::Level::ILevel>()) {
        b.score = level->Score();
    }
    b.payPal = VexaNS::VexaApi::GetCash("PayPal");
    b.amazon = VexaNS::VexaApi::GetCash("Amazon");
    return b;
}

void RunView::PrintBoard(int move) {
    out_ << RenderBoard(ReadBoard(), move);
    for (const auto& note : notes_) {
        out_ << "  " << note << "\n";
    }
    // Each note appears under one board only.
    notes_.clear();
    out_ << "\n";
}

void RunView::PrintSummary(int moves, int pops, int64_t gameMs, int64_t frames) {
    const BoardSnapshot b = ReadBoard();
    char line[256];
    // snprintf never writes past the buffer; a longer line would be cut. Game time is turned into
    // seconds, so 61300 ms prints as 61.3.
    std::snprintf(
        line, sizeof line,
        "summary: %d moves, score %.0f, PayPal %.2f, Amazon %.2f, %d cash pops, %.1f s of game time "
        "in %lld frames\n",
        moves, b.score, double{b.payPal}, double{b.amazon}, pops, static_cast<double>(gameMs) / 1000.0,
        static_cast<long long>(frames));
    out_ << line;
}

}  // namespace Host
