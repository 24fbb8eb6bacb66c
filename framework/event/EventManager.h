#pragma once
// EventManager: IEvent over the application's event bus (the container's App::EventBus).
#include <memory>

#include "framework/event/IEvent.h"

namespace App {
class Container;
}

namespace Norvik::Extra::Event {

class EventManager : public IEvent, public IEventInternal {
public:
    // The bus bound in the container (the application binds it), else a bus of its own.
    explicit EventManager(App::Container& services);
    explicit EventManager(std::shared_ptr<App::EventBus> bus);

    Core::Subscription RegisterNamed(std::string name, std::string group, Handler handler) override;
    bool RegisterKeyed(std::string name, std::string group, Handler handler,
                       const App::HandlerKey& key) override;
    void CallNamed(std::string_view name, std::string_view group, const std::any& payload) override;
    void RemoveNamed(std::string_view name, std::string_view group, const App::HandlerKey& key) override;

    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override {}

    App::EventBus& Bus() { return *bus_; }

private:
    std::shared_ptr<App::EventBus> bus_;
};

// "Norvik.EventManager".
class EventProvider : public ManagerProvider<IEvent, IEventInternal, EventManager> {
public:
    EventProvider() : ManagerProvider("Norvik.EventManager") {}
};

}  // namespace Norvik::Extra::Event
