#pragma once
// CommandController: the queue of a move's commands. From "GameStart" on it drains the whole queue once
// a frame (update order 0, after touch polling), clearing the hint before every command that is not a
// hint command and handing each to the handler of its state. Commands queued while it drains (by a
// handler before its first wait) are taken in the same pass. Prop commands, states without a handler and
// records of the wrong class for their state are dropped (the hint is still cleared for them).

#include <deque>
#include <memory>
#include <vector>

#include "framework/event/IEvent.h"
#include "game/interfaces/ICommand.h"
#include "game/interfaces/ICommandData.h"
#include "platform/loop/MainLoop.h"

namespace App {
class Container;
}
namespace Game::Handler {
class TouchHandler;
class ConnectHandler;
class MergeHandler;
class BoomHandler;
class FallHandler;
class HitHandler;
class PostHandler;
class VEXAHandler;
}  // namespace Game::Handler

namespace Game::Controller::Command {

class CommandController : public ICommand {
public:
    // Takes the eight handlers and IEvent from the container.
    explicit CommandController(App::Container& services);
    // events may be nullptr (then "GameStart" never reaches it; tests call OnGameStart).
    CommandController(std::shared_ptr<Handler::TouchHandler> touchHandler,
                      std::shared_ptr<Handler::ConnectHandler> connectHandler,
                      std::shared_ptr<Handler::MergeHandler> mergeHandler,
                      std::shared_ptr<Handler::BoomHandler> boomHandler,
                      std::shared_ptr<Handler::FallHandler> fallHandler,
                      std::shared_ptr<Handler::HitHandler> hitHandler,
                      std::shared_ptr<Handler::PostHandler> postHandler,
                      std::shared_ptr<Handler::VEXAHandler> vexaHandler,
                      std::shared_ptr<Norvik::Extra::Event::IEvent> events);
    ~CommandController() override;

    void AddTouchCommand(CState state, Core::Vector3 position) override;
    void AddConnectCommand(CState state, Core::Vector2Int crood) override;
    void AddMergeCommand(std::vector<Core::Vector2Int> croods) override;
    void AddShuffleCommand() override;
    void AddFilterCommand(int filter) override;
    void AddDoubleCommand() override;
    void AddPostCommand(int len, int p, double score, int ppNodeCount, int amNodeCount) override;
    void AddHitCommand() override;
    void AddCrashNodeCommand(Core::Vector2Int crood) override;
    void AddBoomCommand(int p, double score, int len, Core::Vector2Int last,
                        std::vector<Core::Vector2Int> croods, int ppNodeCount, int amNodeCount) override;
    void AddFallCommand(int p, double score, int len, Core::Vector2Int last,
                        std::vector<Core::Vector2Int> croods, int ppNodeCount, int amNodeCount) override;
    void AddVEXACommand(int p, double score, int len, int ppNodeCount, int amNodeCount) override;
    void Dispose() override;

    // Appends any record (the Add* operations build theirs and come here).
    void AddCommand(std::unique_ptr<ICommandData> data);
    // Commands waiting for the next pass.
    size_t Pending() const { return _waitDatas.size(); }

    void OnGameStart(const std::any& payload);
    void OnGameEnd(const std::any& payload);
    // One pass: drains the queue (the per-frame callback).
    void Loop();

private:
    void Dispatch(const ICommandData& data);

    bool _run = true;
    std::deque<std::unique_ptr<ICommandData>> _waitDatas;
    std::shared_ptr<Handler::TouchHandler> _touchHandler;
    std::shared_ptr<Handler::ConnectHandler> _connectHandler;
    std::shared_ptr<Handler::MergeHandler> _mergeHandler;
    std::shared_ptr<Handler::FallHandler> _fallHandler;
    std::shared_ptr<Handler::BoomHandler> _boomHandler;
    std::shared_ptr<Handler::HitHandler> _hitHandler;
    std::shared_ptr<Handler::PostHandler> _postHandler;
    std::shared_ptr<Handler::VEXAHandler> _vexaHandler;

    std::shared_ptr<Norvik::Extra::Event::IEvent> _events;
    ::Core::Subscription _startTicket;
    ::Core::Subscription _endTicket;
    ::Core::Subscription _loop;
};

}  // namespace Game::Controller::Command
