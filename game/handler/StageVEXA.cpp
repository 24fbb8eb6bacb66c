#include "game/handler/StageVEXA.h"

#include <algorithm>
#include <functional>

#include "game/effect/IEffect.h"
#include "game/node/INode.h"
#include "game/interfaces/IStage.h"
#include "game/view/IAtlas.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/core/Random.h"
#include "services/fx/IFX.h"

namespace Game::Handler {

StageVEXA::StageVEXA(App::Container& services)
    : StageVEXA(HandlerContext::Of(services), services.Resolve<IEffect>(), services.Resolve<IAtlas>(),
                services.Resolve<Norvik::SDK::FX::IFX>()) {}

StageVEXA::StageVEXA(std::shared_ptr<const HandlerContext> context, std::shared_ptr<IEffect> effect,
                     std::shared_ptr<IAtlas> atlas, std::shared_ptr<Norvik::SDK::FX::IFX> fx)
    : VEXAHandler(std::move(context)),
      _effect(std::move(effect)),
      _atlas(std::move(atlas)),
      _fx(std::move(fx)) {}

void StageVEXA::OnVEXA(const VEXACommand& data) {
    _tasks.Start(Step(data));
}

Async::Task<> StageVEXA::Step(VEXACommand data) {
    // The zero steps of "GameStart" and "FXOpen" may come while a move runs. Its tiles are then about to
    // leave (the chain under the finger, the tile the chain reward picked, tiles crashing at grade 11,
    // the 2048 tile in flight), and a ball put on one would leave with it while still counted: such a
    // step waits for the move's end. A move's own step comes after its fall, when every tile stands.
    if (data.Len == 0 && _ctx->stage->IsMoving()) {
        std::function<bool()> moveOver = [this] { return !_ctx->stage || !_ctx->stage->IsMoving(); };
        co_await Async::WaitUntil(std::move(moveOver), _tasks.Token());
    }
    if (_fx && _fx->FxReady()) {
        Cur_PP_Count -= data.PpNodeCount;
        Cur_AM_Count -= data.AmNodeCount;

        int addPP = 0;
        if (NeedRentNode(Stage_PP_COUNT_Limit, Cur_PP_Count)) {
            if (CanRentNode(Stage_PP_Step_Limit, Cur_PP_Step)) {
                Cur_PP_Step = 0;
                addPP = Stage_PP_COUNT_Limit - Cur_PP_Count;
            } else {
                ++Cur_PP_Step;
            }
        }
        int addAM = 0;
        if (NeedRentNode(Stage_AM_COUNT_Limit, Cur_AM_Count)) {
            if (CanRentNode(Stage_AM_Step_Limit, Cur_AM_Step)) {
                Cur_AM_Step = 0;
                addAM = Stage_AM_COUNT_Limit - Cur_AM_Count;
            } else {
                ++Cur_AM_Step;
            }
        }
        if (addPP >= 1 || addAM >= 1) {
            CovertNodeToVexa(std::max(addPP, 0), std::max(addAM, 0));
            co_await Async::Delay(777, _tasks.Token());
        }
    }
    _ctx->stageMatrix->SaveMatrix();
    _ctx->command->AddPostCommand(data.Len, data.P, data.Score, data.PpNodeCount, data.AmNodeCount);
}

void StageVEXA::CovertNodeToVexa(int addPPNum, int addAMNum) {
    const std::vector<ITile*> nodes = RandomNodes(addPPNum + addAMNum);
    for (size_t i = 0; i < nodes.size(); ++i) {
        ITile* node = nodes[i];
        const bool pp = static_cast<int>(i) < addPPNum;
        const ENodeState kind = pp ? ENodeState::EPPBall : ENodeState::EAMBall;
        if (pp) {
            _effect->PlayPPCardEffect(node->Position());
            ++Cur_PP_Count;
        } else {
            _effect->PlayAMCardEffect(node->Position());
            ++Cur_AM_Count;
        }
        node->Show(kind, node->P(), _atlas->GetGameNodeSprite(kind, node->P()));
    }
}

std::vector<ITile*> StageVEXA::RandomNodes(int count) {
    const int row = _ctx->stage->Row();
    const int column = _ctx->stage->Column();
    // A cell of grade 0 holds no tile that stays: never a ball's place.
    auto candidate = [this](int x, int y) -> ITile* {
        return _ctx->stageMatrix->GetValue(Core::Vector2Int{x, y}) > 0 ? _ctx->stageNode->GetNode(x, y)
                                                                       : nullptr;
    };
    // Draw only among what exists, so the loop ends even on a board short of plain tiles.
    int available = 0;
    for (int y = 0; y < row; ++y) {
        for (int x = 0; x < column; ++x) {
            ITile* node = candidate(x, y);
            available += node != nullptr && !node->IsUnivesal() ? 1 : 0;
        }
    }
    count = std::min(count, available);
    std::vector<ITile*> nodes;
    nodes.reserve(static_cast<size_t>(std::max(count, 0)));
    auto take = [&nodes](ITile* node) {
        // A tile drawn twice would be converted and counted twice.
        if (node != nullptr && !node->IsUnivesal() &&
            std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
            nodes.push_back(node);
        }
    };
    // A random source that keeps missing (a scripted one, say) must not hang the move: after enough
    // draws the rest is taken in scan order.
    for (int draws = 0; static_cast<int>(nodes.size()) < count && draws < 64 * row * column; ++draws) {
        const int x = Core::Randoms::Rules().Range(0, column);
        const int y = Core::Randoms::Rules().Range(0, row);
        take(candidate(x, y));
    }
    for (int y = 0; y < row && static_cast<int>(nodes.size()) < count; ++y) {
        for (int x = 0; x < column && static_cast<int>(nodes.size()) < count; ++x) {
            take(candidate(x, y));
        }
    }
    return nodes;
}

}  // namespace Game::Handler
