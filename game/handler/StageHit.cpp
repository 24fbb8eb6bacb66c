#include "game/handler/StageHit.h"

#include "framework/audio/AudioExtends.h"
#include "game/consts/StageConst.h"
#include "game/effect/IEffect.h"
#include "game/stage/IStage.h"
#include "platform/app/Container.h"
#include "platform/rx/Interval.h"

namespace Game::Handler {

StageHit::StageHit(App::Container& services) : StageHit(services.Resolve<IEffect>()) {}

StageHit::StageHit(std::shared_ptr<IEffect> effect) : _effect(std::move(effect)) {}

void StageHit::OnUnHit() {
    _timer.Reset();
    for (const Core::Vector2Int& c : _hitCroods) {
        _stageNode->UnHitNode(c);
        _effect->StopHitEffect(c);
    }
    _timer = Rx::Timer(5000, [this] { FireCommand(); });
}

void StageHit::FireCommand() {
    if (_command) {
        _command->AddHitCommand();
    }
}

void StageHit::OnHit() {
    if (_first || _stage->IsLock()) {
        _first = false;
        return;
    }
    // Two hint commands in a row: the marks of the first must go before the second's take their cells.
    for (const Core::Vector2Int& c : _hitCroods) {
        _stageNode->UnHitNode(c);
        _effect->StopHitEffect(c);
    }
    _hitCroods = _stageMatrix->GetHitCrood();
    for (const Core::Vector2Int& c : _hitCroods) {
        _stageNode->HitNode(c, {1.1f, 1.1f, 1.1f}, 500);
        _effect->PlayHitEffect(c, StageConst::GetPosition(c));
    }
    Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "hint", 0);
}

void StageHit::Dispose() {
    _timer.Reset();
    BaseHandler::Dispose();
}

}  // namespace Game::Handler
