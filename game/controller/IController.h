#pragma once
// Game::IController: a game controller that the start-up wakes and then starts, one after another.
//
// The start-up calls Awake() on every controller in binding order, loads the game scene, then awaits each
// Start() before it calls the next one, so a controller may rely on every earlier one having started.
// A Start() that fails ends the start-up there. Dispose() releases what the controller holds; it is called
// at most once, when the application lets go of its services.

#include "platform/async/Task.h"

namespace Game {

class IController {
public:
    virtual ~IController() = default;

    // Synchronous wake-up: no arguments, no result.
    virtual void Awake() = 0;
    // The start, awaited by the start-up before the next controller starts.
    virtual Async::Task<> Start() = 0;
    // Disposable: releases what the controller holds (most hold nothing).
    virtual void Dispose() {}
};

}  // namespace Game
