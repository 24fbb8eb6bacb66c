/*
 * Changes matrix and tiles in one synchronous pass under the lock, and saves only after both
 * calls.
 */
#include "game/handler/PropDouble.h"

#include "game/interfaces/IStage.h"

namespace Game::Handler {

void PropDouble::OnDouble() {
    _ctx->stage->Lock();
    _ctx->stageMatrix->SetAllValues(1);
    _ctx->stageNode->DoubleNode(1, {0, 90, 0}, 330);
    _ctx->stageMatrix->SaveMatrix();
    _ctx->stage->Unlock();
}

}  // namespace Game::Handler
