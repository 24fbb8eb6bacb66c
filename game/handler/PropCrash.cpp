#include "game/handler/PropCrash.h"

#include "game/stage/IStage.h"

namespace Game::Handler {

void PropCrash::OnCrash(Core::Vector2Int crood) {
    Crash(crood).Forget();
}

Async::Task<> PropCrash::Crash(Core::Vector2Int crood) {
    _stage->Lock();
    co_await _stageNode->CrashNode(crood, 200);
    _command->AddFallCommand(0, 0, 1, {0, 0}, {crood}, 0, 0);
    _stage->Unlock();
}

}  // namespace Game::Handler
