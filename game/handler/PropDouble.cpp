#include "game/handler/PropDouble.h"

#include "game/stage/IStage.h"

namespace Game::Handler {

void PropDouble::OnDouble() {
    _stage->Lock();
    _stageMatrix->SetAllValues(1);
    _stageNode->DoubleNode(1, {0, 90, 0}, 330);
    _stageMatrix->SaveMatrix();
    _stage->Unlock();
}

}  // namespace Game::Handler
