/*
 * Turns each Add call into a record in one first-in, first-out queue and hands the records to the
 * handlers in a later step. GameStart subscribes Loop to the main loop and queues the opening
 * commands; Loop takes records from the front, and Dispatch picks the handler from the record's
 * State. _waitDatas joins the two halves, so an Add call runs no handler itself. GameEnd stops the
 * passes but leaves the queue as it is, while Dispose releases subscriptions, handlers and queue.
 */
#include "game/command/CommandController.h"

#include "game/handler/Commands.h"
#include "game/event/GameEnd.h"
#include "game/event/GameStart.h"
#include "game/handler/Handlers.h"
#include "platform/app/Container.h"

namespace Game::Controller::Command {

using namespace Game::Handler;

CommandController::CommandController(App::Container& services)
    : CommandController(services.Resolve<TouchHandler>(), services.Resolve<ConnectHandler>(),
                        services.Resolve<MergeHandler>(), services.Resolve<BoomHandler>(),
                        services.Resolve<FallHandler>(), services.Resolve<HitHandler>(),
                        services.Resolve<PostHandler>(), services.Resolve<VEXAHandler>(),
                        services.Resolve<Norvik::Extra::Event::IEvent>()) {}

// The initialisers follow the member order of the class, where _fallHandler comes before
// _boomHandler, not the parameter order. A handler may be null; Dispatch then drops its commands.
CommandController::CommandController(
    std::shared_ptr<TouchHandler> touchHandler, std::shared_ptr<ConnectHandler> connectHandler,
    std::shared_ptr<MergeHandler> mergeHandler, std::shared_ptr<BoomHandler> boomHandler,
    std::shared_ptr<FallHandler> fallHandler, std::shared_ptr<HitHandler> hitHandler,
    std::shared_ptr<PostHandler> postHandler, std::shared_ptr<VEXAHandler> vexaHandler,
    std::shared_ptr<Norvik::Extra::Event::IEvent> events)
    : _touchHandler(std::move(touchHandler)),
      _connectHandler(std::move(connectHandler)),
      _mergeHandler(std::move(mergeHandler)),
      _fallHandler(std::move(fallHandler)),
      _boomHandler(std::move(boomHandler)),
      _hitHandler(std::move(hitHandler)),
      _postHandler(std::move(postHandler)),
      _vexaHandler(std::move(vexaHandler)),
      _events(std::move(events)) {
    // The lambdas capture this, so the tickets must be released before the object goes; Dispose
    // does that.
    if (_events) {
        _startTicket = _events->Register<Event::GameStart>([this](const std::any& p) { OnGameStart(p); });
        _endTicket = _events->Register<Event::GameEnd>([this](const std::any& p) { OnGameEnd(p); });
    }
}

CommandController::~CommandController() {
    // Inside a destructor this virtual call runs this class's own Dispose, even for a derived
    // object.
    Dispose();
}

void CommandController::OnGameStart(const std::any&) {
    _run = true;
    // Without a current main loop nothing calls Loop each frame, and the queue waits for a direct
    // call.
    if (::Loop::MainLoop* loop = ::Loop::MainLoop::Current()) {
        _loop = loop->AddUpdate(0, [this] { Loop(); });
    }
    // Both go behind whatever was queued before GameStart and wait for a pass of Loop.
    AddHitCommand();
    AddVEXACommand(0, 0, 0, 0, 0);
}

void CommandController::OnGameEnd(const std::any&) {
    // Commands still waiting are kept; after the next GameStart they run before its hint command.
    _run = false;
    _loop.Reset();
}

void CommandController::AddCommand(std::unique_ptr<ICommandData> data) {
    // Loop dereferences each record it takes, so a null one is refused here.
    if (data) {
        _waitDatas.push_back(std::move(data));
    }
}

void CommandController::AddTouchCommand(CState state, Core::Vector3 position) {
    AddCommand(std::make_unique<TouchCommand>(state, position));
}

void CommandController::AddConnectCommand(CState state, Core::Vector2Int crood) {
    AddCommand(std::make_unique<ConnectCommand>(state, crood));
}

void CommandController::AddMergeCommand(std::vector<Core::Vector2Int> croods) {
    AddCommand(std::make_unique<MergeCommand>(std::move(croods)));
}

void CommandController::AddShuffleCommand() {
    AddCommand(std::make_unique<ShufflePropCommand>());
}

void CommandController::AddFilterCommand(int filter) {
    AddCommand(std::make_unique<FilterPropCommand>(filter));
}

void CommandController::AddDoubleCommand() {
    AddCommand(std::make_unique<DoublePropCommand>());
}

void CommandController::AddPostCommand(int len, int p, double score, int ppNodeCount, int amNodeCount) {
    AddCommand(std::make_unique<PostCommand>(len, p, score, ppNodeCount, amNodeCount));
}

void CommandController::AddHitCommand() {
    AddCommand(std::make_unique<HitCommand>());
}

void CommandController::AddCrashNodeCommand(Core::Vector2Int crood) {
    AddCommand(std::make_unique<PropCrashCommand>(crood));
}

void CommandController::AddBoomCommand(int p, double score, int len, Core::Vector2Int last,
                                       std::vector<Core::Vector2Int> croods, int ppNodeCount,
                                       int amNodeCount) {
    AddCommand(
        std::make_unique<BoomCommand>(p, score, len, last, std::move(croods), ppNodeCount, amNodeCount));
}

void CommandController::AddFallCommand(int p, double score, int len, Core::Vector2Int last,
                                       std::vector<Core::Vector2Int> croods, int ppNodeCount,
                                       int amNodeCount) {
    AddCommand(
        std::make_unique<FallCommand>(p, score, len, last, std::move(croods), ppNodeCount, amNodeCount));
}

void CommandController::AddVEXACommand(int p, double score, int len, int ppNodeCount, int amNodeCount) {
    // The record takes len first while this call takes it third. Both len and p are int, so a
    // wrong order would still compile.
    AddCommand(std::make_unique<VEXACommand>(len, p, score, ppNodeCount, amNodeCount));
}

void CommandController::Loop() {
    // _run is read once per pass, so a GameEnd raised by a handler takes effect after the queue is
    // empty.
    if (!_run) {
        return;
    }
    while (!_waitDatas.empty()) {
        // The record leaves the queue before its handler runs, as the handler may append more. It
        // lives in data until the end of this iteration, so a reference to it holds no longer than
        // that.
        std::unique_ptr<ICommandData> data = std::move(_waitDatas.front());
        _waitDatas.pop_front();
        // Hit followed by Merge gives OnHit, OnUnHit, OnMerge; two Hits in a row give no OnUnHit
        // between them.
        if (data->State() != CState::Hit && _hitHandler) {
            _hitHandler->OnUnHit();
        }
        Dispatch(*data);
    }
}

// State alone chooses the case. Where a case needs the record's fields, dynamic_cast yields null
// for another class and the command is dropped; the cases that read no fields accept a record of
// whatever class.
void CommandController::Dispatch(const ICommandData& data) {
    switch (data.State()) {
        case CState::BeganTouch:
            if (auto* touch = dynamic_cast<const TouchCommand*>(&data); touch && _touchHandler) {
                _touchHandler->OnTouchBegin(touch->Position);
            }
            break;
        case CState::MovedTouch:
            if (auto* touch = dynamic_cast<const TouchCommand*>(&data); touch && _touchHandler) {
                _touchHandler->OnTouchMove(touch->Position);
            }
            break;
        // The position stored by AddTouchCommand is not passed on for an end or a cancel.
        case CState::EndedTouch:
            if (_touchHandler) {
                _touchHandler->OnTouchEnd();
            }
            break;
        case CState::CancelTouch:
            if (_touchHandler) {
                _touchHandler->OnTouchCancel();
            }
            break;
        case CState::Connected:
            if (auto* connect = dynamic_cast<const ConnectCommand*>(&data); connect && _connectHandler) {
                _connectHandler->OnConnected(connect->Crood);
            }
            break;
        case CState::Unconnected:
            if (_connectHandler) {
                _connectHandler->OnUnconnected();
            }
            break;
        case CState::Selected:
            if (_connectHandler) {
                _connectHandler->OnSelected();
            }
            break;
        case CState::Merge:
            if (auto* merge = dynamic_cast<const MergeCommand*>(&data); merge && _mergeHandler) {
                _mergeHandler->OnMerge(merge->Coords);
            }
            break;
        case CState::Fall:
            if (auto* fall = dynamic_cast<const FallCommand*>(&data); fall && _fallHandler) {
                _fallHandler->OnFall(*fall);
            }
            break;
        case CState::Boom:
            if (auto* boom = dynamic_cast<const BoomCommand*>(&data); boom && _boomHandler) {
                _boomHandler->OnBoom(*boom);
            }
            break;
        case CState::Hit:
            if (_hitHandler) {
                _hitHandler->OnHit();
            }
            break;
        case CState::Post:
            if (auto* post = dynamic_cast<const PostCommand*>(&data); post && _postHandler) {
                _postHandler->OnPost(*post);
            }
            break;
        case CState::VEXA:
            if (auto* vexa = dynamic_cast<const VEXACommand*>(&data); vexa && _vexaHandler) {
                _vexaHandler->OnVEXA(*vexa);
            }
            break;
        default:  // the props and unknown states
            break;
    }
}

void CommandController::Dispose() {
    // The subscriptions go first, so no callback can reach the handlers released below, and the
    // tickets go while _events still holds the event service. The destructor runs all this again
    // after an explicit Dispose, so each step has to accept what is already empty.
    _loop.Reset();
    _startTicket.Reset();
    _endTicket.Reset();
    _events.reset();
    _touchHandler.reset();
    _connectHandler.reset();
    _mergeHandler.reset();
    _fallHandler.reset();
    _boomHandler.reset();
    _hitHandler.reset();
    _postHandler.reset();
    _vexaHandler.reset();
    _waitDatas.clear();
}

}  // namespace Game::Controller::Command
