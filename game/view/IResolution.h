#pragma once
// IResolution: the board outline and the backdrop. PreLoad creates both; Init places and sizes them
// once the main camera is placed over the board (ICamera::Init first).

#include "game/view/Bounds.h"
#include "platform/async/Task.h"

namespace Game {

class IResolution {
public:
    virtual ~IResolution() = default;

    // Loads the two templates and creates one instance of each; fails when a template is missing.
    virtual Async::Task<> PreLoad() = 0;
    virtual void Init(const Bounds& bounds) = 0;
    // Destroys both objects.
    virtual void Dispose() = 0;
};

}  // namespace Game
