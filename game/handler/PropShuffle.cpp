/*
 * Computes a layout of the cells by grade, then holds the lock through a fixed wait before saving
 * the matrix and unlocking.
 */
#include "game/handler/PropShuffle.h"

#include "game/interfaces/IStage.h"
#include "platform/async/Delay.h"

namespace Game::Handler {

void PropShuffle::OnShuffle() {
    _tasks.Start(Shuffle());
}

Core::Vector2Int PropShuffle::GetCrood(int index) const {
    // Rows fill from the top, as y grows upward: with 5 columns and 8 rows, index 7 gives x = 7 %
    // 5 = 2 and y = 8 - 1 - 1 = 6.
    const int column = _ctx->stage->Column();
    return {index % column, _ctx->stage->Row() - 1 - index / column};
}

std::vector<std::vector<Core::Vector2Int>> PropShuffle::CreateMatrix() {
    const int column = _ctx->stage->Column();
    const int row = _ctx->stage->Row();
    std::vector<std::vector<Core::Vector2Int>> m(static_cast<size_t>(column),
                                                 std::vector<Core::Vector2Int>(static_cast<size_t>(row)));
    int i = 0;
    for (int p = _ctx->stageMatrix->GetMinValue(); p <= _ctx->stageMatrix->GetMaxValue(); ++p) {
        for (const Core::Vector2Int& c : _ctx->stageMatrix->GetCroodsByValue(p)) {
            const Core::Vector2Int to = GetCrood(i++);
            // An index past the last cell gives a negative y (index 40 on a 5 by 8 board gives
            // -1), which must not reach the vector index.
            if (to.x >= 0 && to.x < column && to.y >= 0 && to.y < row) {
                m[static_cast<size_t>(to.x)][static_cast<size_t>(to.y)] = c;
            }
        }
    }
    return m;
}

Async::Task<> PropShuffle::Shuffle() {
    _ctx->stage->Lock();
    CreateMatrix();  // the layout is computed, but no tile is moved
    co_await Async::Delay(450, _tasks.Token());
    _ctx->stageMatrix->SaveMatrix();
    _ctx->stage->Unlock();
}

}  // namespace Game::Handler
