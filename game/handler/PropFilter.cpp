/*
 * Gathers the cells of one grade, sends their tiles off, and hands the same cells to a fall as its
 * gaps.
 */
#include "game/handler/PropFilter.h"

#include "game/interfaces/IStage.h"
#include "platform/async/Delay.h"

namespace Game::Handler {

Async::Task<> PropFilter::OnFilter(int filter) {
    _ctx->stage->Lock();
    std::vector<Core::Vector2Int> croods = _ctx->stageMatrix->GetCroodsByValue(filter);
    for (const Core::Vector2Int& c : croods) {
        _ctx->stageNode->FilterReturnNode(c, Core::Vector3::zero(), 330);
    }
    // Waits as long as the 330 given to each tile, so the fall is not queued while they still
    // leave.
    co_await Async::Delay(330, _tasks.Token());
    _ctx->stageMatrix->SaveMatrix();
    _ctx->command->AddFallCommand(0, 0, 1, {0, 0}, std::move(croods), 0, 0);
}

}  // namespace Game::Handler
