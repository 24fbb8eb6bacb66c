#pragma once
// PropShuffle: the dormant shuffle prop (the command loop drops its command). It lays the cells out
// grouped by grade from the top row down, moves no tile, waits, saves.

#include <vector>

#include "game/handler/Handlers.h"

namespace Game::Handler {

class PropShuffle : public ShuffleHandler {
public:
    explicit PropShuffle(App::Container& services) : ShuffleHandler(HandlerContext::Of(services)) {}

    void OnShuffle() override;

    // Cells grouped by matrix grade (smallest first), the i-th placed at (i mod Column, Row - 1 - i /
    // Column); m[x][y] is the cell placed there.
    std::vector<std::vector<Core::Vector2Int>> CreateMatrix();

private:
    Async::Task<> Shuffle();
    Core::Vector2Int GetCrood(int index) const;
};

}  // namespace Game::Handler
