#pragma once
// IEvent: typed events on the application's string-named bus. A typed event travels under the simple
// name of its payload class (T::EventName when the class declares one), so typed and named calls of one
// name meet. Delivery is the bus's: synchronous, the handler registered last runs first, a handler
// registered twice (same owner and method) runs once, a handler that throws ends the call and reaches
// the caller. Handlers receive the payload as std::any and test its type themselves.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/extra/ManagerProvider.h"
#include "framework/persist/RecordType.h"
#include "platform/app/EventBus.h"

namespace Norvik::Extra::Event {

using Handler = App::EventBus::Handler;

// The bus name of a payload class.
template <class T>
std::string EventNameOf() {
    if constexpr (requires { T::EventName; }) {
        return std::string(T::EventName);
    } else {
        return Persist::SimpleTypeName(typeid(T));
    }
}

class IEvent {
public:
    virtual ~IEvent() = default;

    // A plain handler, registered while the subscription holds it.
    template <class T>
    [[nodiscard]] Core::Subscription Register(Handler handler,
                                              std::string group = std::string(App::kDefaultGroup)) {
        return RegisterNamed(EventNameOf<T>(), std::move(group), std::move(handler));
    }
    // owner->method: the pair is the handler's identity (a second registration is ignored and gives false,
    // Remove matches it). The owner must outlive the registration.
    template <class T, class C>
    bool Register(C* owner, void (C::*method)(const std::any&),
                  std::string group = std::string(App::kDefaultGroup)) {
        return RegisterKeyed(
            EventNameOf<T>(), std::move(group), [owner, method](const std::any& p) { (owner->*method)(p); },
            App::HandlerKey(owner, method));
    }
    template <class T>
    void Call(const std::any& payload = {}, std::string_view group = App::kDefaultGroup) {
        CallNamed(EventNameOf<T>(), group, payload);
    }
    template <class T, class C>
    void Remove(C* owner, void (C::*method)(const std::any&), std::string_view group = App::kDefaultGroup) {
        RemoveNamed(EventNameOf<T>(), group, App::HandlerKey(owner, method));
    }
    // The erased forms.
    [[nodiscard]] virtual Core::Subscription RegisterNamed(std::string name, std::string group,
                                                           Handler handler) = 0;
    virtual bool RegisterKeyed(std::string name, std::string group, Handler handler,
                               const App::HandlerKey& key) = 0;
    virtual void CallNamed(std::string_view name, std::string_view group, const std::any& payload) = 0;
    virtual void RemoveNamed(std::string_view name, std::string_view group, const App::HandlerKey& key) = 0;
};

// Start (no error) and quit (nothing).
class IEventInternal : public IManagerInternal {};

}  // namespace Norvik::Extra::Event
