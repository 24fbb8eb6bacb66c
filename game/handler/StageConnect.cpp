/*
 * Keeps the linked cells in order, so that each new cell is joined to the last one and undoing
 * removes the newest link. Tiles are looked up through the context's node service, and lines are
 * drawn by its line service. OnSelected ends the chain by dropping list and lines together.
 */
#include "game/handler/StageConnect.h"

#include <algorithm>
#include <string>

#include "framework/audio/AudioExtends.h"
#include "game/node/INode.h"

namespace Game::Handler {

using Norvik::Extra::Audio::AudioExtends;

void StageConnect::OnConnected(Core::Vector2Int crood) {
    if (_connects.empty()) {
        AudioExtends::SimplePlaySound_Mp3(*_ctx->audio, "game_connect1", 0);
        _connects.push_back(crood);
        return;
    }
    const Core::Vector2Int prev = _connects.back();
    ITile* a = _ctx->stageNode->GetNode(prev);
    ITile* b = _ctx->stageNode->GetNode(crood);
    if (a != nullptr && b != nullptr) {
        // A grade is copied when exactly one of the two is universal; two universal tiles keep
        // their own.
        if (a->IsUnivesal() && !b->IsUnivesal()) {
            a->SetP(b->P());
        } else if (!a->IsUnivesal() && b->IsUnivesal()) {
            b->SetP(a->P());
        }
    }
    _ctx->stageLine->Connected(prev, crood, _ctx->stageNode->GetColor(crood));
    _connects.push_back(crood);
    // The sound follows the chain's length up to 7: the third cell plays game_connect3, the ninth
    // still game_connect7.
    const int n = std::min(static_cast<int>(_connects.size()), 7);
    AudioExtends::SimplePlaySound_Mp3(*_ctx->audio, "game_connect" + std::to_string(n), 0);
}

void StageConnect::OnUnconnected() {
    // A line needs two cells, so a lone first cell is popped without touching the lines.
    if (_connects.size() >= 2) {
        _ctx->stageLine->Unconnected(_connects[_connects.size() - 2], _connects.back());
    }
    if (!_connects.empty()) {
        _connects.pop_back();
    }
}

void StageConnect::OnSelected() {
    _connects.clear();
    _ctx->stageLine->UnconnectedAll();
}

void StageConnect::Dispose() {
    // The context is empty after this call, so only the list is cleared and no line is removed.
    BaseHandler::Dispose();
    _connects.clear();
}

}  // namespace Game::Handler
