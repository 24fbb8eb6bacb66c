#pragma once
// StageHit: the hint. Every command that is not a hint command clears the hint and restarts a 5 s timer
// (unscaled time) that queues a hint command; the hint command shows the first chain of 5 or more that
// the board's search finds (pulsing tiles, hint marks, the sound "hint"), unless the board is locked.
// The first hint command of a run is always skipped.

#include <memory>
#include <vector>

#include "game/handler/Handlers.h"
#include "platform/core/Subscription.h"

namespace App {
class Container;
}
namespace Game {
class IEffect;
}

namespace Game::Handler {

class StageHit : public HitHandler {
public:
    explicit StageHit(App::Container& services);
    StageHit(std::shared_ptr<const HandlerContext> context, std::shared_ptr<IEffect> effect);

    void OnHit() override;
    void OnUnHit() override;
    void Dispose() override;

    const std::vector<Core::Vector2Int>& HitCroods() const { return _hitCroods; }

private:
    void FireCommand();

    std::vector<Core::Vector2Int> _hitCroods;
    Core::Subscription _timer;
    bool _first = true;
    std::shared_ptr<IEffect> _effect;
};

}  // namespace Game::Handler
