/*
 * Turns a finished chain into one tile on the chain's last cell. OnMerge starts a coroutine that
 * locks the stage, totals the chain, sends the other tiles to the target, applies the long-chain
 * reward and queues one follow-up command. A sum below StageConst::MaxValue queues a fall, any
 * other sum a boom. The stage is still locked when the coroutine ends, so that command has to lead
 * to a post step with a positive length.
 */
#include "game/handler/StageMerge.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioExtends.h"
#include "game/consts/StageConst.h"
#include "game/data/TaskType.h"
#include "game/effect/IEffect.h"
#include "game/node/INode.h"
#include "game/interfaces/ITask.h"
#include "game/interfaces/IStage.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"

namespace Game::Handler {

using Core::Vector2Int;
using Core::Vector3;

StageMerge::StageMerge(App::Container& services)
    : StageMerge(HandlerContext::Of(services), services.Resolve<ITask>(), services.Resolve<IEffect>()) {}

StageMerge::StageMerge(std::shared_ptr<const HandlerContext> context, std::shared_ptr<ITask> task,
                       std::shared_ptr<IEffect> effect)
    : MergeHandler(std::move(context)), _task(std::move(task)), _effect(std::move(effect)) {}

// Climbs from grade 1 while the next power of two still fits, so a sum below 4 gives 1. For 12, 4
// and 8 fit and 16 does not, which gives 3.
int StageMerge::MergeGrade(double score) {
    const float value = std::min(StageConst::MaxValue, static_cast<float>(score));
    int p = 1;
    while (p < StageConst::MaxP && std::ldexp(1.0f, p + 1) <= value) {
        ++p;
    }
    return p;
}

void StageMerge::OnMerge(std::vector<Vector2Int> croods) {
    // Merge takes back() and end() - 1 of the chain, which need at least one cell.
    if (croods.empty()) {
        return;
    }
    _tasks.Start(Merge(std::move(croods)));
}

// The chain is taken by value because the coroutine still uses it after its awaits.
Async::Task<> StageMerge::Merge(std::vector<Vector2Int> croods) {
    _ctx->stage->Lock();
    Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_ctx->audio, "game_merge", 0);

    const int len = static_cast<int>(croods.size());
    const Vector2Int last = croods.back();
    const Vector3 targetPos = StageConst::GetPosition(last);
    std::vector<Vector2Int> others(croods.begin(), croods.end() - 1);

    int ppCount = 0;
    int amCount = 0;
    double score = 0;
    // Totals are read before any tile is sent off; a cell without a tile adds nothing.
    for (const Vector2Int& c : croods) {
        if (ITile* node = _ctx->stageNode->GetNode(c)) {
            ppCount += node->IsPP() ? 1 : 0;
            amCount += node->IsAm() ? 1 : 0;
            score += node->Score();
        }
    }
    const int p = MergeGrade(score);

    // These calls are not awaited; the wait is in the branch below.
    for (const Vector2Int& c : others) {
        _ctx->stageNode->MergeReturnNode(c, targetPos, Vector3::one(), 120);
    }
    if (score < StageConst::MaxValue) {
        co_await _ctx->stageNode->MergeNode(p, last, Vector3::one(), 120, 120);
        // Saved before the reward is awaited and again after it, so the merge is stored even while
        // the reward runs.
        _ctx->stageMatrix->SaveMatrix();
        std::vector<Vector2Int> extra = co_await CheckMergeCount(targetPos, len);
        _ctx->stageMatrix->SaveMatrix();
        // The last cell stays out of this list because it holds the new tile.
        others.insert(others.end(), extra.begin(), extra.end());
        _ctx->command->AddFallCommand(p, score, len, last, std::move(others), ppCount, amCount);
        if (_task) {
            _task->AddTask(cfg::Game::TaskType::ClearBlock, len);
        }
    } else {
        co_await Async::Delay(120, _tasks.Token());
        _ctx->stageMatrix->SaveMatrix();
        std::vector<Vector2Int> extra = co_await CheckMergeCount(targetPos, len);
        _ctx->stageMatrix->SaveMatrix();
        // No new tile was made here, so the whole chain goes along, last cell included.
        std::vector<Vector2Int> all = std::move(croods);
        all.insert(all.end(), extra.begin(), extra.end());
        _ctx->command->AddBoomCommand(p, score, len, last, std::move(all), ppCount, amCount);
        if (_task) {
            _task->AddTask(cfg::Game::TaskType::ClearBlock, len);
            _task->AddTask(cfg::Game::TaskType::Merge2048, 1);
        }
    }
}

Async::Task<std::vector<Vector2Int>> StageMerge::CheckMergeCount(Vector3 position, int count) {
    // The larger limit is tested first, since 8 also passes the test for 6.
    if (count >= 8) {
        co_return co_await _ctx->stageNode->UpgradeMinNode(position);
    }
    if (count >= 6) {
        co_return co_await _ctx->stageNode->BoomOneMinNode(position);
    }
    co_return std::vector<Vector2Int>{};
}

}  // namespace Game::Handler
