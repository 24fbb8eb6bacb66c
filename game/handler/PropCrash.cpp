/*
 * Holds the lock while one tile bursts, then queues a fall whose list of emptied cells is just
 * that tile's cell.
 */
#include "game/handler/PropCrash.h"

#include "game/interfaces/IStage.h"

namespace Game::Handler {

void PropCrash::OnCrash(Core::Vector2Int crood) {
    _tasks.Start(Crash(crood));
}

Async::Task<> PropCrash::Crash(Core::Vector2Int crood) {
    _ctx->stage->Lock();
    co_await _ctx->stageNode->CrashNode(crood, 200);
    _ctx->command->AddFallCommand(0, 0, 1, {0, 0}, {crood}, 0, 0);
    _ctx->stage->Unlock();
}

}  // namespace Game::Handler
