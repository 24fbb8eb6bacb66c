/*
 * Forwards registration, calls and removal to one shared App::EventBus, which both constructors
 * guarantee is non-null. Handlers therefore meet those that other code put on the same bus.
 */
#include "framework/event/EventManager.h"

#include "platform/app/Container.h"

namespace Norvik::Extra::Event {

EventManager::EventManager(App::Container& services)
    : bus_(services.Has<App::EventBus>() ? services.Resolve<App::EventBus>() : nullptr) {
    // Covers both an unbound bus and a Resolve that gave null. The replacement is not bound in the
    // container, so only users of this manager reach it.
    if (!bus_) {
        bus_ = std::make_shared<App::EventBus>();
    }
}

EventManager::EventManager(std::shared_ptr<App::EventBus> bus) : bus_(std::move(bus)) {
    // Tests the member, because the move has emptied the argument.
    if (!bus_) {
        bus_ = std::make_shared<App::EventBus>();
    }
}

Core::Subscription EventManager::RegisterNamed(std::string name, std::string group, Handler handler) {
    return bus_->Register(std::move(name), std::move(group), std::move(handler));
}

bool EventManager::RegisterKeyed(std::string name, std::string group, Handler handler,
                                 const App::HandlerKey& key) {
    return bus_->Register(std::move(name), std::move(group), std::move(handler), key);
}

void EventManager::CallNamed(std::string_view name, std::string_view group, const std::any& payload) {
    bus_->Call(name, group, payload);
}

void EventManager::RemoveNamed(std::string_view name, std::string_view group, const App::HandlerKey& key) {
    bus_->Remove(name, group, key);
}

// Nothing to start; co_return makes this a coroutine that completes without an error.
Async::Task<std::optional<App::StartError>> EventManager::Start() {
    co_return std::nullopt;
}

}  // namespace Norvik::Extra::Event
