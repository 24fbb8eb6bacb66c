#pragma once
// IEffect: the board's pooled particle effects. A game controller: its start loads the templates and
// preloads the pools, so effects play only after that start.
//
// Every Play* but PlayLevelUpEffect returns at once and runs on by itself on the main loop; callers never
// hold an effect instance. Positions are world positions. Main thread only.

#include "game/controller/IController.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"

namespace Game {

class IEffect : public IController {
public:
    // The hint mark of a cell, kept until StopHitEffect(cell).
    virtual void PlayHitEffect(Core::Vector2Int cell, Core::Vector3 position) = 0;
    // Nothing when the cell has no hint mark.
    virtual void StopHitEffect(Core::Vector2Int cell) = 0;
    // At the merge target of a chain that reached 2048.
    virtual void PlayMaxEffect(Core::Vector3 position) = 0;
    // At the board centre after the 2048 tile swung there.
    virtual void PlayMaxValueEffect(Core::Vector3 position) = 0;
    // A burst in color, 30 ms after the call.
    virtual void PlayMergeEffect(Core::Vector3 position, Core::Color color) = 0;
    // A sparkle in color, 30 ms after the call.
    virtual void PlaySelectEffect(Core::Vector3 position, Core::Color color) = 0;
    virtual void PlayConfettiEffect(Core::Vector3 position) = 0;
    // On a tile turned into a PayPal ball.
    virtual void PlayPPCardEffect(Core::Vector3 position) = 0;
    // On a tile turned into an Amazon ball.
    virtual void PlayAMCardEffect(Core::Vector3 position) = 0;
    // The level-up orb from start to target (both taken at depth 10); completes when it arrives, while
    // its arrival burst still plays.
    virtual Async::Task<> PlayLevelUpEffect(Core::Vector3 start, Core::Vector3 target, Core::Color color) = 0;
};

}  // namespace Game
