#include "game/handler/PropShuffle.h"

#include "game/stage/IStage.h"
#include "platform/async/Delay.h"

namespace Game::Handler {

void PropShuffle::OnShuffle() {
    Shuffle().Forget();
}

Core::Vector2Int PropShuffle::GetCrood(int index) const {
    const int column = _stage->Column();
    return {index % column, _stage->Row() - 1 - index / column};
}

std::vector<std::vector<Core::Vector2Int>> PropShuffle::CreateMatrix() {
    const int column = _stage->Column();
    const int row = _stage->Row();
    std::vector<std::vector<Core::Vector2Int>> m(static_cast<size_t>(column),
                                                 std::vector<Core::Vector2Int>(static_cast<size_t>(row)));
    int i = 0;
    for (int p = _stageMatrix->GetMinValue(); p <= _stageMatrix->GetMaxValue(); ++p) {
        for (const Core::Vector2Int& c : _stageMatrix->GetCroodsByValue(p)) {
            const Core::Vector2Int to = GetCrood(i++);
            if (to.x >= 0 && to.x < column && to.y >= 0 && to.y < row) {
                m[static_cast<size_t>(to.x)][static_cast<size_t>(to.y)] = c;
            }
        }
    }
    return m;
}

Async::Task<> PropShuffle::Shuffle() {
    _stage->Lock();
    CreateMatrix();  // the layout is computed, but no tile is moved
    co_await Async::Delay(450);
    _stageMatrix->SaveMatrix();
    _stage->Unlock();
}

}  // namespace Game::Handler
