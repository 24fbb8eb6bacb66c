#pragma once
// TouchController: polls the primary pointer once a frame (update order 0, from "GameStart" to
// "GameEnd") and turns it into touch commands: a press yields began and moved in its first frame, one
// moved in every further frame, and ended in the frame of the release. Positions go through the game
// camera's screen-to-world conversion; the commands carry them in board coordinates.
//
// Input is locked per reason (see ITouch). When the board locks while a press is in progress, polling
// stops before the release, so the controller queues a cancel command in its place: the chain is then
// dropped unmerged instead of surviving into a later press.

#include <cstdint>
#include <memory>

#include "framework/event/IEvent.h"
#include "game/interfaces/ITouch.h"
#include "platform/loop/MainLoop.h"

namespace App {
class Container;
}
namespace Game {
class ICamera;
}
namespace Game::Controller::Command {
class ICommand;
}

namespace Game::Controller {

class TouchController : public ITouch {
public:
    // Takes ICamera, ICommand and IEvent from the container.
    explicit TouchController(App::Container& services);
    // events may be nullptr (then "GameStart" never reaches it; tests call OnGameStart).
    TouchController(std::shared_ptr<ICamera> camera, std::shared_ptr<Command::ICommand> command,
                    std::shared_ptr<Norvik::Extra::Event::IEvent> events);
    ~TouchController() override;

    bool IsLock() const override { return !_run || _reasons != 0; }
    void Lock() override { Lock(LockReason::Move); }
    void Unlock() override { Unlock(LockReason::Move); }
    void Lock(LockReason reason) override;
    void Unlock(LockReason reason) override;
    bool IsMoving() const override { return _pressing || IsLockedBy(LockReason::Move); }
    void Dispose() override;

    // Whether this reason holds now.
    bool IsLockedBy(LockReason reason) const { return (_reasons & static_cast<uint32_t>(reason)) != 0; }

    void OnGameStart(const std::any& payload);
    void OnGameEnd(const std::any& payload);

private:
    void Loop();
    // Called after every change of the lock: a press cut off by it becomes a cancel command.
    void CancelPressIfLocked();

    std::shared_ptr<ICamera> _camera;
    std::shared_ptr<Command::ICommand> _command;
    bool _run = false;

    uint32_t _reasons = 0;
    // A began command went out and its ended (or cancel) command did not yet.
    bool _pressing = false;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _events;
    ::Core::Subscription _startTicket;
    ::Core::Subscription _endTicket;
    ::Core::Subscription _loop;
};

}  // namespace Game::Controller
