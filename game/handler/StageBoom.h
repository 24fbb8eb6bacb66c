#pragma once
// StageBoom: the 2048 step. The tile shows 2048, flies to the board centre and swings, every tile shakes,
// the tile leaves; confetti; a second later the fall is queued with the record's values.

#include <memory>

#include "game/handler/Handlers.h"

namespace App {
class Container;
}
namespace Game {
class IEffect;
}

namespace Game::Handler {

class StageBoom : public BoomHandler {
public:
    explicit StageBoom(App::Container& services);
    StageBoom(std::shared_ptr<const HandlerContext> context, std::shared_ptr<IEffect> effect);

    void OnBoom(const BoomCommand& data) override;

private:
    Async::Task<> Boom(BoomCommand data);

    std::shared_ptr<IEffect> _effect;
};

}  // namespace Game::Handler
