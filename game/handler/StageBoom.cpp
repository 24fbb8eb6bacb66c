/*
 * Plays the 2048 step as one coroutine and then passes the move on to the fall. The merge
 * animation is awaited before the matrix is saved, and the confetti gets its own wait after that.
 * The record's values are carried through unchanged, so the later steps see the same move.
 */
#include "game/handler/StageBoom.h"

#include "framework/audio/AudioExtends.h"
#include "game/consts/StageConst.h"
#include "game/effect/IEffect.h"
#include "game/interfaces/IStage.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"

namespace Game::Handler {

using Norvik::Extra::Audio::AudioExtends;

StageBoom::StageBoom(App::Container& services)
    : StageBoom(HandlerContext::Of(services), services.Resolve<IEffect>()) {}

StageBoom::StageBoom(std::shared_ptr<const HandlerContext> context, std::shared_ptr<IEffect> effect)
    : BoomHandler(std::move(context)), _effect(std::move(effect)) {}

void StageBoom::OnBoom(const BoomCommand& data) {
    _tasks.Start(Boom(data));
}

// The record is taken by value: the coroutine outlives OnBoom's reference, and its own copy stays
// valid across the waits and can be moved from at the end.
Async::Task<> StageBoom::Boom(BoomCommand data) {
    const Core::Vector3 targetPos = StageConst::GetPosition(data.Last);
    AudioExtends::SimplePlaySound_Mp3(*_ctx->audio, "2048", 333);
    // Integer division picks the middle row: 8 rows give cell (2, 4).
    const Core::Vector3 center = StageConst::GetPosition(2, _ctx->stage->Row() / 2);
    co_await _ctx->stageNode->MergeNodeOnMaxValue(data.P, targetPos, data.Last, center);
    _ctx->stageMatrix->SaveMatrix();
    AudioExtends::SimplePlaySound_Mp3(*_ctx->audio, "2048_cd", 0);
    Core::Vector3 confetti = StageConst::GetPosition(2, 0);
    confetti.y -= 0.5f;
    _effect->PlayConfettiEffect(confetti);
    co_await Async::Delay(1000, _tasks.Token());
    _ctx->command->AddFallCommand(data.P, data.Score, data.Len, data.Last, std::move(data.Coords),
                                  data.PpNodeCount, data.AmNodeCount);
}

}  // namespace Game::Handler
