#pragma once
// StageVEXA: the cash-ball step at the end of every move. While the cash service is ready it keeps up to
// two PayPal balls and one Amazon ball on the board: a currency below its limit waits two steps after its
// last refill, then random non-ball tiles (distinct, rule draws) are turned into its balls. Balls change
// the tile objects only, so they are never saved. Then the post step is queued. A zero step (chain
// length 0) that comes while a chain is held or a move runs waits for the move's end first, so no ball
// is put on a tile that is about to leave.
//
// The counters live in memory: they describe the balls this handler placed in this launch.

#include <memory>
#include <vector>

#include "game/handler/Handlers.h"

namespace App {
class Container;
}
namespace Game {
class IEffect;
class IAtlas;
class ITile;
}  // namespace Game
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game::Handler {

class StageVEXA : public VEXAHandler {
public:
    explicit StageVEXA(App::Container& services);
    StageVEXA(std::shared_ptr<const HandlerContext> context, std::shared_ptr<IEffect> effect,
              std::shared_ptr<IAtlas> atlas, std::shared_ptr<Norvik::SDK::FX::IFX> fx);

    void OnVEXA(const VEXACommand& data) override;

    // Turns random tiles into addPPNum PayPal balls, then addAMNum Amazon balls.
    void CovertNodeToVexa(int addPPNum, int addAMNum);
    // count distinct random tiles that are not balls, in drawing order (fewer when the board has fewer).
    std::vector<ITile*> RandomNodes(int count);
    static bool NeedRentNode(int constCount, int curCount) { return curCount < constCount; }
    static bool CanRentNode(int constStep, int curCount) { return constStep == curCount; }

    static constexpr int Stage_PP_COUNT_Limit = 2;
    static constexpr int Stage_AM_COUNT_Limit = 1;
    static constexpr int Stage_PP_Step_Limit = 2;
    static constexpr int Stage_AM_Step_Limit = 2;

    int Cur_PP_Count = 0;
    int Cur_AM_Count = 0;
    int Cur_PP_Step = 2;
    int Cur_AM_Step = 2;

private:
    Async::Task<> Step(VEXACommand data);

    std::shared_ptr<IEffect> _effect;
    std::shared_ptr<IAtlas> _atlas;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
};

}  // namespace Game::Handler
