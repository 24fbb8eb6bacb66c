#pragma once
// BaseHandler: the base of every move and prop handler. A handler works on the services of its context
// (the board's four faces, the command queue, the audio service) and runs its steps in its own task scope.
//
// The context is shared by every handler of one container and handed over at construction; the board
// fills it when it is wired (IStage::Init), since the command queue is made from the handlers and cannot
// exist before them. Its pointers are not owned: the service container owns the board, the queue and the
// audio service for the app's life.
//
// Dispose() ends the handler's steps: every task of its scope is cancelled and destroyed, so a step that
// waits on a tween or a delay never comes back to the services; the handler then sees an empty context.

#include <memory>

#include "framework/audio/IAudio.h"
#include "game/interfaces/ICommand.h"
#include "game/interfaces/IStageLine.h"
#include "game/interfaces/IStageMatrix.h"
#include "game/interfaces/IStageNode.h"
#include "platform/async/TaskScope.h"

namespace App {
class Container;
}
namespace Game::Stage {
class IStage;
}

namespace Game::Handler {

struct HandlerContext {
    Stage::IStageMatrix* stageMatrix = nullptr;
    Stage::IStageNode* stageNode = nullptr;
    Stage::IStageLine* stageLine = nullptr;
    Stage::IStage* stage = nullptr;
    Controller::Command::ICommand* command = nullptr;
    Norvik::Extra::Audio::IAudio* audio = nullptr;

    // The context of the handlers of this container, bound there on first use (empty until the board
    // fills it).
    static std::shared_ptr<HandlerContext> Of(App::Container& services);
};

class BaseHandler {
public:
    explicit BaseHandler(std::shared_ptr<const HandlerContext> context);
    BaseHandler(const BaseHandler&) = delete;
    BaseHandler& operator=(const BaseHandler&) = delete;
    virtual ~BaseHandler() = default;

    // Idempotent; the handler is not used again after it.
    virtual void Dispose();

protected:
    std::shared_ptr<const HandlerContext> _ctx;
    // The handler's steps that nobody awaits (the command loop only starts them).
    Async::TaskScope _tasks;
};

}  // namespace Game::Handler
