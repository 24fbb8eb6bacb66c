/*
 * Turns a press, its drags and its release into a chain of cells and the commands that follow from
 * it. The chain lives in _connects, and each change to it is also queued as a connect command so
 * that the connect handler's copy stays in step. _wrongCoord holds at most one refused cell, with
 * StageConst::ErrorCoord meaning none. _touchOnNode records whether the press began on a tile, and
 * drags are ignored when it did not.
 */
#include "game/handler/StageTouch.h"

#include <algorithm>
#include <cstdlib>

#include "framework/vibration/IVibration.h"
#include "game/consts/StageConst.h"
#include "platform/app/Container.h"

namespace Game::Handler {

using Core::Vector2Int;

StageTouch::StageTouch(App::Container& services)
    : StageTouch(HandlerContext::Of(services), services.Resolve<Norvik::Extra::Vibration::IVibration>()) {}

StageTouch::StageTouch(std::shared_ptr<const HandlerContext> context,
                       std::shared_ptr<Norvik::Extra::Vibration::IVibration> vibration)
    : TouchHandler(std::move(context)),
      _wrongCoord(StageConst::ErrorCoord),
      _vibration(std::move(vibration)) {}

bool StageTouch::IsSelectedNode(Vector2Int c) const {
    return std::find(_connects.begin(), _connects.end(), c) != _connects.end();
}

// True for the cell before the chain's end, not for the end itself: in a chain A, B, C it is B.
bool StageTouch::IsLastNode(Vector2Int c) const {
    return _connects.size() >= 2 && !(c == _connects.back()) && c == _connects[_connects.size() - 2];
}

// OnTouchEnd empties the chain but leaves _touchOnNode set, so a move arriving after it is stopped
// by the empty-chain tests here and in CanSelectWrong.
bool StageTouch::CanConnect(Vector2Int c) {
    return !_connects.empty() && _ctx->stageMatrix->CanConnect(_connects, c);
}

// Diagonals count as neighbours: with the last cell at (2,3), (3,4) passes and (4,3) does not.
bool StageTouch::CanSelectWrong(Vector2Int c) const {
    if (_connects.empty()) {
        return false;
    }
    const Vector2Int last = _connects.back();
    return std::abs(last.x - c.x) <= 1 && std::abs(last.y - c.y) <= 1;
}

bool StageTouch::IsSelectEntry() const {
    return _wrongCoord == StageConst::ErrorCoord;
}

bool StageTouch::IsSelectExit(Vector2Int c) const {
    return !(_wrongCoord == StageConst::ErrorCoord) && !(_wrongCoord == c);
}

void StageTouch::Feedback() {
    if (_vibration) {
        _vibration->Vibrate(int64_t{50});
    }
}

// Shared by the first press and by later drags, so both update the chain, the tile and the command
// queue in the same way.
void StageTouch::Append(Vector2Int c) {
    Feedback();
    _connects.push_back(c);
    _ctx->stageNode->SelectNode(c, 550);
    _ctx->command->AddConnectCommand(CState::Connected, c);
}

void StageTouch::ClearWrong() {
    if (!(_wrongCoord == StageConst::ErrorCoord)) {
        _ctx->stageNode->UnselectWrongNode(_wrongCoord);
    }
    _wrongCoord = StageConst::ErrorCoord;
}

void StageTouch::OnTouchBegin(Core::Vector3 position) {
    if (!_connects.empty()) {
        // A chain of a press that a lock cut off: it must not grow into this press.
        OnTouchCancel();
    }
    const Vector2Int c = _ctx->stageMatrix->GetCrood(position);
    // With the flag off, a press that misses the board cannot start a chain by sliding onto it.
    if (c == StageConst::ErrorCoord || IsSelectedNode(c)) {
        _touchOnNode = false;
        return;
    }
    _touchOnNode = true;
    Append(c);
}

void StageTouch::OnTouchMove(Core::Vector3 position) {
    if (!_touchOnNode) {
        return;
    }
    const Vector2Int c = _ctx->stageMatrix->GetCrood(position);
    if (c == StageConst::ErrorCoord) {
        return;
    }
    const bool selected = IsSelectedNode(c);
    if (!selected && CanConnect(c)) {
        Append(c);
        return;
    }
    // Only the cell before the last undoes a step; resting on the last cell or crossing an earlier
    // one changes nothing.
    if (selected) {
        if (IsLastNode(c)) {
            const Vector2Int last = _connects.back();
            _connects.pop_back();
            _ctx->stageNode->UnselectNode(last, 240);
            _ctx->command->AddConnectCommand(CState::Unconnected, last);
        }
        return;
    }
    if (!CanSelectWrong(c)) {
        return;
    }
    // One cell is marked at a time. With A marked, a move onto a refused neighbour B only clears A
    // here; the next move over B marks it.
    if (IsSelectEntry()) {
        _wrongCoord = c;
        _ctx->stageNode->SelectWrongNode(c, 333);
    }
    if (IsSelectExit(c)) {
        _ctx->stageNode->UnselectWrongNode(_wrongCoord);
        _wrongCoord = StageConst::ErrorCoord;
    }
}

void StageTouch::OnTouchEnd() {
    // The command takes its own copy of the chain, so clearing _connects afterwards does not
    // affect the merge. A lone tile is just unselected.
    if (_connects.size() >= 2) {
        _ctx->command->AddMergeCommand(_connects);
        _connects.clear();
    } else if (_connects.size() == 1) {
        _ctx->stageNode->UnselectNode(_connects.front(), 240);
        _connects.clear();
    }
    ClearWrong();
    // Queued after the merge, and the queue is first in, first out, so the merge is handled before
    // the chain is reported as ended.
    _ctx->command->AddConnectCommand(CState::Selected, StageConst::ErrorCoord);
}

void StageTouch::OnTouchCancel() {
    for (const Vector2Int& c : _connects) {
        _ctx->stageNode->UnselectNode(c, 240);
    }
    _connects.clear();
    ClearWrong();
    _touchOnNode = false;
    // Clears the connect handler's copy of the chain and returns its lines.
    _ctx->command->AddConnectCommand(CState::Selected, StageConst::ErrorCoord);
}

// Feedback tests _vibration for null, so a late call after this reset does nothing.
void StageTouch::Dispose() {
    BaseHandler::Dispose();
    _connects.clear();
    _vibration.reset();
}

}  // namespace Game::Handler
