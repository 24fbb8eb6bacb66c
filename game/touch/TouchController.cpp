/*
 * Runs the touch input of one game round, from the start event to the end event. Two independent
 * conditions gate it: the running flag, and a bit mask of lock reasons that must be zero. While
 * both allow it, each loop tick reads the pointer and queues commands, and _pressing remembers a
 * began command that is still open. Ending the round and adding a lock both pass through the same
 * cancel step, so an open press is closed whichever of them cuts it off.
 */
#include "game/touch/TouchController.h"

#include "game/interfaces/ICommand.h"
#include "game/consts/StageConst.h"
#include "game/event/GameEnd.h"
#include "game/event/GameStart.h"
#include "game/view/ICamera.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/Input.h"

namespace Game::Controller {

TouchController::TouchController(App::Container& services)
    : TouchController(services.Resolve<ICamera>(), services.Resolve<Command::ICommand>(),
                      services.Resolve<Norvik::Extra::Event::IEvent>()) {}

TouchController::TouchController(std::shared_ptr<ICamera> camera, std::shared_ptr<Command::ICommand> command,
                                 std::shared_ptr<Norvik::Extra::Event::IEvent> events)
    : _camera(std::move(camera)), _command(std::move(command)), _events(std::move(events)) {
    if (_events) {
        // The callbacks capture a bare this, so the tickets must be released before the object
        // goes; the destructor does that through Dispose.
        _startTicket = _events->Register<Event::GameStart>([this](const std::any& p) { OnGameStart(p); });
        _endTicket = _events->Register<Event::GameEnd>([this](const std::any& p) { OnGameEnd(p); });
    }
}

TouchController::~TouchController() {
    Dispose();
}

void TouchController::OnGameStart(const std::any&) {
    _run = true;
    // Without a current main loop the controller counts as running, but nothing polls.
    if (::Loop::MainLoop* loop = ::Loop::MainLoop::Current()) {
        _loop = loop->AddUpdate(0, [this] { Loop(); });
    }
}

void TouchController::OnGameEnd(const std::any&) {
    // _run must be false before the cancel step, because IsLock() reads it: with no lock reason
    // set, a press still open would otherwise not be cancelled.
    _run = false;
    _loop.Reset();
    CancelPressIfLocked();
}

void TouchController::Lock(LockReason reason) {
    // Reasons are bits, not counts. With bits 1 and 2 held the mask is 3, and releasing 1 leaves
    // 2, so input stays locked. Locking twice for one reason needs only one unlock.
    _reasons |= static_cast<uint32_t>(reason);
    CancelPressIfLocked();
}

void TouchController::Unlock(LockReason reason) {
    _reasons &= ~static_cast<uint32_t>(reason);
}

void TouchController::CancelPressIfLocked() {
    // Clearing _pressing here limits a press to one cancel command, however many further locks
    // arrive.
    if (_pressing && IsLock() && _command) {
        _pressing = false;
        _command->AddTouchCommand(CState::CancelTouch,
                                  {StageConst::ErrorPosition.x, StageConst::ErrorPosition.y, 0});
    }
}

void TouchController::Loop() {
    if (IsLock() || !_command || !_camera) {
        return;
    }
    // The order down, held, up matters: if one frame reports both a press and a release, began is
    // still queued before ended and _pressing finishes false.
    if (Scene::Input::GetMouseButtonDown(0)) {
        const Core::Vector3 p = _camera->GameScreenToWorldPoint(Scene::Input::mousePosition());
        _command->AddTouchCommand(CState::BeganTouch, {p.x, p.y, 10});
        _pressing = true;
    }
    if (Scene::Input::GetMouseButton(0)) {
        const Core::Vector3 p = _camera->GameScreenToWorldPoint(Scene::Input::mousePosition());
        _command->AddTouchCommand(CState::MovedTouch, {p.x, p.y, 10});
    }
    if (Scene::Input::GetMouseButtonUp(0)) {
        // The release carries the error position instead of a pointer position, so the last real
        // coordinates of a press are those of its last moved command.
        _command->AddTouchCommand(CState::EndedTouch,
                                  {StageConst::ErrorPosition.x, StageConst::ErrorPosition.y, 0});
        _pressing = false;
    }
}

void TouchController::Dispose() {
    // Polling stops first, so no tick can meet the pointers cleared below. The destructor calls
    // this again after an explicit Dispose, when the pointers are already null.
    _loop.Reset();
    _startTicket.Reset();
    _endTicket.Reset();
    _events.reset();
    _camera.reset();
    _command.reset();
}

}  // namespace Game::Controller
