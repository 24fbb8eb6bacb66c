#pragma once
// App::EventBus: the string-named event bus with groups, and its typed facade.
//
// Delivery rules (what every user relies on):
// - Call is synchronous: every handler of (group, name) runs before Call returns, on the caller's thread.
// - The handler registered last runs first.
// - The same handler registered twice for one (group, name) is kept once (the first registration, in its
//   place). "Same handler" means the same HandlerKey: the same owner object and the same member function,
//   as with a bound method; it stays until removed by that key. Handlers registered without a key (plain
//   function objects) are never equal to one another; each stays while its Core::Subscription holds it.
// - A handler removed during a call does not run in that call (if it has not run yet).
// - A handler added during a call is not run by that call.
// - An exception thrown by a handler ends that call (later handlers do not run) and reaches the caller.
// - Observers (event logs, test spies) see every call, before its handlers, whether or not any handler
//   is registered.
//
// Typed facade: a payload type names its event, `static constexpr const char* EventName = "FXMoney";`.
// Call<T>(payload) calls the bus under that name with the payload in a std::any, so a typed call and a
// named call of one name meet. A typed handler (taking const T&) is skipped for a payload of another type;
// a handler taking const std::any& tests the type itself.
//
// Main thread only. Handlers may register, remove and call re-entrantly. Subscriptions may outlive the bus
// (they then do nothing).

#include <any>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/core/Subscription.h"

namespace App {

inline constexpr std::string_view kDefaultGroup = "default";

// A payload type of the typed facade.
template <class T>
concept EventPayload = requires {
    { T::EventName } -> std::convertible_to<const char*>;
};

// The identity of a handler: an owner object and one of its member functions. Empty = no identity.
class HandlerKey {
public:
    HandlerKey() = default;
    template <class C, class M>
    HandlerKey(const C* owner, M C::*method) : owner_(owner), methodType_(&typeid(M C::*)) {
        static_assert(sizeof(method) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    bool Empty() const { return owner_ == nullptr; }
    bool operator==(const HandlerKey& other) const {
        return owner_ == other.owner_ &&
               (methodType_ == other.methodType_ ||
                (methodType_ && other.methodType_ && *methodType_ == *other.methodType_)) &&
               method_ == other.method_;
    }

private:
    const void* owner_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

class EventBus {
public:
    using Handler = std::function<void(const std::any& payload)>;
    using Observer =
        std::function<void(std::string_view name, std::string_view group, const std::any& payload)>;

    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;
    ~EventBus();

    // Registers a plain handler for (group, name) while the subscription holds it. An empty handler
    // registers nothing (the subscription is empty). No reference to the arguments is retained beyond
    // copies.
    [[nodiscard]] Core::Subscription Register(std::string name, std::string group, Handler handler);
    // Registers a handler with an identity (key must not be empty); it stays until Remove with that key
    // (or until the bus goes). False when that key was registered there already: nothing is added.
    bool Register(std::string name, std::string group, Handler handler, const HandlerKey& key);

    // Registers owner->method; the pair is the handler's identity. The owner must stay alive until the
    // handler is removed.
    template <class C>
    bool Register(std::string name, std::string group, C* owner, void (C::*method)(const std::any&)) {
        return Register(
            std::move(name), std::move(group), [owner, method](const std::any& p) { (owner->*method)(p); },
            HandlerKey(owner, method));
    }

    // Removes the handler with that identity from (group, name); false when it was not registered.
    bool Remove(std::string_view name, std::string_view group, const HandlerKey& key);
    template <class C, class M>
    bool Remove(std::string_view name, std::string_view group, C* owner, M C::*method) {
        return Remove(name, group, HandlerKey(owner, method));
    }

    // Runs the handlers of (group, name) with the payload, last registered first; nothing when none.
    void Call(std::string_view name, std::string_view group = kDefaultGroup, const std::any& payload = {});

    // Typed facade: the event name is T::EventName.
    template <EventPayload T>
    [[nodiscard]] Core::Subscription Register(std::string group, std::function<void(const T&)> handler) {
        return Register(std::string(T::EventName), std::move(group),
                        [handler = std::move(handler)](const std::any& p) {
                            if (const T* value = std::any_cast<T>(&p)) {
                                handler(*value);
                            }
                        });
    }
    template <EventPayload T, class C>
    bool Register(std::string group, C* owner, void (C::*method)(const std::any&)) {
        return Register(std::string(T::EventName), std::move(group), owner, method);
    }
    template <EventPayload T, class C>
    bool Register(std::string group, C* owner, void (C::*method)(const T&)) {
        return Register(
            std::string(T::EventName), std::move(group),
            [owner, method](const std::any& p) {
                if (const T* value = std::any_cast<T>(&p)) {
                    (owner->*method)(*value);
                }
            },
            HandlerKey(owner, method));
    }
    template <EventPayload T, class C, class M>
    bool Remove(std::string_view group, C* owner, M C::*method) {
        return Remove(T::EventName, group, HandlerKey(owner, method));
    }
    template <EventPayload T>
    void Call(const T& payload, std::string_view group = kDefaultGroup) {
        Call(T::EventName, group, std::any(payload));
    }

    // Sees every call before its handlers while the subscription holds it.
    [[nodiscard]] Core::Subscription AddObserver(Observer observer);

private:
    template <class Fn>
    struct Entry {
        uint64_t id = 0;
        Fn fn;
        HandlerKey key;
        bool alive = true;
    };
    // Entries in registration order. A deque, so a handler added during a call does not move the one that
    // is running; removals during a call only mark the entry and are swept when the outermost call ends.
    template <class Fn>
    struct List {
        std::deque<Entry<Fn>> entries;
        int calling = 0;
        bool dirty = false;
    };
    struct Place {
        std::string group;  // of a handler; unused for an observer
        std::string name;
        bool observer = false;
    };

    uint64_t Add(std::string name, std::string group, Handler handler, const HandlerKey& key);
    void Unregister(uint64_t id);
    List<Handler>* FindList(std::string_view group, std::string_view name);
    void Sweep(std::string_view group, std::string_view name);
    template <class Fn>
    static void MarkDead(List<Fn>& list, uint64_t id);

    std::map<std::string, std::map<std::string, List<Handler>, std::less<>>, std::less<>> lists_;
    List<Observer> observers_;
    std::unordered_map<uint64_t, Place> places_;
    uint64_t nextId_ = 1;
    Core::SubscriptionAnchor anchor_;  // last: goes first, so no subscription reaches a bus half gone
};

}  // namespace App
