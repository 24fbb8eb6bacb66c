/*
 * Runs the hint cycle. OnUnHit removes the marks and arms a timer, the timer queues a hit command,
 * and OnHit marks the cells the matrix proposes. _hitCroods links the two, as it remembers which
 * cells to unmark.
 */
#include "game/handler/StageHit.h"

#include "framework/audio/AudioExtends.h"
#include "game/consts/StageConst.h"
#include "game/effect/IEffect.h"
#include "game/interfaces/IStage.h"
#include "platform/app/Container.h"
#include "platform/rx/Interval.h"

namespace Game::Handler {

StageHit::StageHit(App::Container& services)
    : StageHit(HandlerContext::Of(services), services.Resolve<IEffect>()) {}

StageHit::StageHit(std::shared_ptr<const HandlerContext> context, std::shared_ptr<IEffect> effect)
    : HitHandler(std::move(context)), _effect(std::move(effect)) {}

void StageHit::OnUnHit() {
    // Drops the pending timer before a new one is armed, so the 5000 count starts again with each
    // call.
    _timer.Reset();
    for (const Core::Vector2Int& c : _hitCroods) {
        _ctx->stageNode->UnHitNode(c);
        _effect->StopHitEffect(c);
    }
    _timer = Rx::Timer(5000, [this] { FireCommand(); });
}

void StageHit::FireCommand() {
    if (_ctx->command) {
        _ctx->command->AddHitCommand();
    }
}

void StageHit::OnHit() {
    // While _first is set, the call just clears it; a locked board also drops the hint and leaves
    // earlier marks in place.
    if (_first || _ctx->stage->IsLock()) {
        _first = false;
        return;
    }
    // Two hint commands in a row: the marks of the first must go before the second's take their cells.
    for (const Core::Vector2Int& c : _hitCroods) {
        _ctx->stageNode->UnHitNode(c);
        _effect->StopHitEffect(c);
    }
    _hitCroods = _ctx->stageMatrix->GetHitCrood();
    for (const Core::Vector2Int& c : _hitCroods) {
        _ctx->stageNode->HitNode(c, {1.1f, 1.1f, 1.1f}, 500);
        _effect->PlayHitEffect(c, StageConst::GetPosition(c));
    }
    Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_ctx->audio, "hint", 0);
}

void StageHit::Dispose() {
    // The timer is not part of _tasks, so the base would not stop it, and its callback holds this.
    _timer.Reset();
    BaseHandler::Dispose();
}

}  // namespace Game::Handler
