#include "game/handler/StageBoom.h"

#include "framework/audio/AudioExtends.h"
#include "game/consts/StageConst.h"
#include "game/effect/IEffect.h"
#include "game/stage/IStage.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"

namespace Game::Handler {

using Norvik::Extra::Audio::AudioExtends;

StageBoom::StageBoom(App::Container& services) : StageBoom(services.Resolve<IEffect>()) {}

StageBoom::StageBoom(std::shared_ptr<IEffect> effect) : _effect(std::move(effect)) {}

void StageBoom::OnBoom(const BoomCommand& data) {
    Boom(data).Forget();
}

Async::Task<> StageBoom::Boom(BoomCommand data) {
    const Core::Vector3 targetPos = StageConst::GetPosition(data.Last);
    AudioExtends::SimplePlaySound_Mp3(*_audio, "2048", 333);
    const Core::Vector3 center = StageConst::GetPosition(2, _stage->Row() / 2);
    co_await _stageNode->MergeNodeOnMaxValue(data.P, targetPos, data.Last, center);
    _stageMatrix->SaveMatrix();
    AudioExtends::SimplePlaySound_Mp3(*_audio, "2048_cd", 0);
    Core::Vector3 confetti = StageConst::GetPosition(2, 0);
    confetti.y -= 0.5f;
    _effect->PlayConfettiEffect(confetti);
    co_await Async::Delay(1000);
    _command->AddFallCommand(data.P, data.Score, data.Len, data.Last, std::move(data.Coords),
                             data.PpNodeCount, data.AmNodeCount);
}

}  // namespace Game::Handler
