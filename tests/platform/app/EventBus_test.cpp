/*
 * Checks who receives an event, in what order, and what happens when handlers come, go, throw or
 * call again during delivery. The order rules are a table: each case sets up a fresh bus, the
 * event is called twice, and one trace holds both deliveries, so lasting effects of the first call
 * show up in the second. The later tests cover typed events, the lifetime of subscriptions and the
 * spy. Handlers are lambdas owned by a Subscription, or an owner object with a member function,
 * which the bus can recognise again.
 */
#include "platform/app/EventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/EventSpy.h"

namespace {

using App::EventBus;

using Trace = std::vector<std::string>;

// A handler owner: its member function plus the owner object is the handler's identity.
struct Listener {
    std::string name;
    Trace* trace;
    void OnEvent(const std::any&) { trace->push_back(name); }
};

// EventName ties the type to a name, so typed and named calls can reach the same handlers.
struct FXMoney {
    static constexpr const char* EventName = "FXMoney";
    int amount = 0;
};

struct FXOpen {
    static constexpr const char* EventName = "FXOpen";
    bool open = false;
};

// A handler that writes its name when called. The name is copied into it; the trace is referenced
// and must outlive the last call.
EventBus::Handler Record(Trace& trace, std::string name) {
    return [&trace, name](const std::any&) { trace.push_back(name); };
}

struct OrderCase {
    const char* rule;
    // Registers handlers on "E" (group "default") and may call it; the test then calls "E" twice.
    std::function<void(EventBus&, Trace&)> setUp;
    Trace expected;  // both calls together, a "|" between them
};

TEST(EventBus, DeliveryOrderRules) {
    const OrderCase cases[] = {
        {"the handler registered last runs first",
         [](EventBus& bus, Trace& t) {
             // Release gives up the subscription without removing the handler; otherwise the
             // temporary would remove it at the end of this statement.
             bus.Register("E", "default", Record(t, "A")).Release();
             bus.Register("E", "default", Record(t, "B")).Release();
             bus.Register("E", "default", Record(t, "C")).Release();
         },
         {"C", "B", "A", "|", "C", "B", "A"}},
        {"the same handler registered twice runs once, in its first place",
         [](EventBus& bus, Trace& t) {
             // Static because the bus is given its address and calls it after this function has
             // returned. It is assigned afresh each time so that it points at the current trace.
             static Listener a;
             a = {"A", &t};
             bus.Register("E", "default", &a, &Listener::OnEvent);
             bus.Register("E", "default", Record(t, "B")).Release();
             // Had this moved A to the newest place, the order would be A, B.
             bus.Register("E", "default", &a, &Listener::OnEvent);
         },
         {"B", "A", "|", "B", "A"}},
        {"one method on two owners is two handlers",
         [](EventBus& bus, Trace& t) {
             static Listener a, b;
             a = {"A", &t};
             b = {"B", &t};
             bus.Register("E", "default", &a, &Listener::OnEvent);
             bus.Register("E", "default", &b, &Listener::OnEvent);
         },
         {"B", "A", "|", "B", "A"}},
        {"a handler removed during a call does not run",
         [](EventBus& bus, Trace& t) {
             // Shared with the handler below, which keeps A registered after this function returns
             // and can remove it later.
             auto a = std::make_shared<Core::Subscription>();
             *a = bus.Register("E", "default", Record(t, "A"));
             // Registered last, so it runs first and removes A before A's turn in the same call.
             bus.Register("E", "default",
                          [&t, a](const std::any&) {
                              t.push_back("B");
                              a->Reset();
                          })
                 .Release();
         },
         {"B", "|", "B"}},
        {"a handler removing itself lets the rest of the call run",
         [](EventBus& bus, Trace& t) {
             bus.Register("E", "default", Record(t, "A")).Release();
             // The handler holds its own subscription, which keeps it registered until its first
             // run resets it. It therefore appears in the first call and not in the second.
             auto self = std::make_shared<Core::Subscription>();
             *self = bus.Register("E", "default", [&t, self](const std::any&) {
                 t.push_back("B");
                 self->Reset();
             });
         },
         {"B", "A", "|", "A"}},
        {"a handler added during a call does not see that call",
         [](EventBus& bus, Trace& t) {
             bus.Register("E", "default", Record(t, "A")).Release();
             // Lets C be added once only; without the flag the second call would register another
             // one.
             auto added = std::make_shared<bool>(false);
             bus.Register("E", "default",
                          [&bus, &t, added](const std::any&) {
                              t.push_back("B");
                              if (!*added) {
                                  *added = true;
                                  bus.Register("E", "default", Record(t, "C")).Release();
                              }
                          })
                 .Release();
         },
         {"B", "A", "|", "C", "B", "A"}},
        {"a removed and re-added handler runs again, now first",
         [](EventBus& bus, Trace& t) {
             static Listener a;
             a = {"A", &t};
             bus.Register("E", "default", &a, &Listener::OnEvent);
             bus.Register("E", "default", Record(t, "B")).Release();
             // Taking A out gives up its old place, so the next registration counts as the newest
             // and A runs before B.
             EXPECT_TRUE(bus.Remove("E", "default", &a, &Listener::OnEvent));
             bus.Register("E", "default", &a, &Listener::OnEvent);
         },
         {"A", "B", "|", "A", "B"}},
        {"another group or another name is another event",
         [](EventBus& bus, Trace& t) {
             // Neither of these may run: the first differs from the called event in its group, the
             // second in its name.
             bus.Register("E", "ui", Record(t, "ui")).Release();
             bus.Register("F", "default", Record(t, "F")).Release();
             bus.Register("E", "default", Record(t, "A")).Release();
         },
         {"A", "|", "A"}},
        {"a re-entrant call of the same event runs in full inside the outer one",
         [](EventBus& bus, Trace& t) {
             bus.Register("E", "default", Record(t, "A")).Release();
             // Stops the recursion after one level. The outer B writes B0 and calls again; the
             // inner call writes B1 and A in full; then the outer call goes on to its own A. The
             // count is back at 0 afterwards, so the second call gives the same entries.
             auto depth = std::make_shared<int>(0);
             bus.Register("E", "default",
                          [&bus, &t, depth](const std::any&) {
                              t.push_back("B" + std::to_string(*depth));
                              if (*depth == 0) {
                                  ++*depth;
                                  bus.Call("E");
                                  --*depth;
                              }
                          })
                 .Release();
         },
         {"B0", "B1", "A", "A", "|", "B0", "B1", "A", "A"}},
    };
    for (const OrderCase& c : cases) {
        // Adds the rule's text to a failure message, since the cases share the same check.
        SCOPED_TRACE(c.rule);
        EventBus bus;
        Trace trace;
        c.setUp(bus, trace);
        bus.Call("E", "default");
        trace.push_back("|");
        bus.Call("E", "default");
        EXPECT_EQ(trace, c.expected);
    }
}

TEST(EventBus, ThrowingHandlerStopsTheCallAndReachesTheCaller) {
    EventBus bus;
    Trace trace;
    bus.Register("E", "default", Record(trace, "A")).Release();
    auto fail = std::make_shared<bool>(true);
    // Registered last, so it runs before A, and its throw must keep A from being reached. The
    // subscription is kept in order to remove the handler below.
    Core::Subscription thrower = bus.Register("E", "default", [&trace, fail](const std::any&) {
        trace.push_back("B");
        if (*fail) {
            throw std::runtime_error("handler failed");
        }
    });
    EXPECT_THROW(bus.Call("E"), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"B"}));

    // The bus is not left in the middle of a call: removal and delivery work as before.
    thrower.Reset();
    trace.clear();
    bus.Call("E");
    EXPECT_EQ(trace, (Trace{"A"}));
}

TEST(EventBus, TypedAndNamedCallsOfOneNameMeet) {
    EventBus bus;
    std::vector<int> typed;
    Trace named;
    Core::Subscription typedSub =
        bus.Register<FXMoney>("default", [&typed](const FXMoney& m) { typed.push_back(m.amount); });
    // Uses the same text as FXMoney::EventName; with any other name the two handlers would not
    // meet.
    Core::Subscription namedSub = bus.Register("FXMoney", "default", [&named](const std::any& p) {
        named.push_back(p.type() == typeid(FXMoney) ? "money" : "other");
    });

    bus.Call(FXMoney{5});                                  // typed call reaches the named handler
    bus.Call("FXMoney", "default", std::any(FXMoney{7}));  // named call reaches the typed handler
    bus.Call("FXMoney", "default", std::any(42));          // a typed handler skips a foreign payload
    bus.Call(FXMoney{9}, "other");                         // another group

    // The typed handler sees the payloads that hold an FXMoney, from either kind of call. The
    // named one also gets the 42 and writes "other". The call with 9 reaches neither, as its group
    // differs.
    EXPECT_EQ(typed, (std::vector<int>{5, 7}));
    EXPECT_EQ(named, (Trace{"money", "money", "other"}));
}

// One owner with two methods, one taking the event itself and one the raw payload; both can be
// registered for a typed event.
struct Model {
    std::vector<bool> opens;
    int anyCalls = 0;
    void OnOpen(const FXOpen& e) { opens.push_back(e.open); }
    void OnAny(const std::any&) { ++anyCalls; }
};

TEST(EventBus, TypedMemberHandlersHaveIdentity) {
    EventBus bus;
    Model m;
    bus.Register<FXOpen>("default", &m, &Model::OnOpen);
    // Same owner and same method, so this adds nothing: opens gets one entry from the call below.
    bus.Register<FXOpen>("default", &m, &Model::OnOpen);
    bus.Register<FXOpen>("default", &m, &Model::OnAny);
    bus.Call(FXOpen{true});
    EXPECT_EQ(m.opens, (std::vector<bool>{true}));
    EXPECT_EQ(m.anyCalls, 1);

    EXPECT_TRUE(bus.Remove<FXOpen>("default", &m, &Model::OnOpen));
    // The first removal took the handler out completely, although it had been registered twice.
    EXPECT_FALSE(bus.Remove<FXOpen>("default", &m, &Model::OnOpen));
    bus.Call(FXOpen{false});
    EXPECT_EQ(m.opens, (std::vector<bool>{true}));
    // Removing OnOpen leaves the owner's other method registered.
    EXPECT_EQ(m.anyCalls, 2);
}

TEST(EventBus, SubscriptionRemovesOnDestructionAndMayOutliveTheBus) {
    Trace trace;
    auto bus = std::make_unique<EventBus>();
    {
        Core::Subscription sub = bus->Register("E", "default", Record(trace, "A"));
        // Moving hands over the duty to remove the handler: it stays registered through the call
        // below and goes when moved leaves the scope.
        Core::Subscription moved = std::move(sub);
        bus->Call("E");
    }
    bus->Call("E");
    EXPECT_EQ(trace, (Trace{"A"}));

    Core::Subscription late = bus->Register("E", "default", Record(trace, "B"));
    // Destroys the bus while late still refers to a registration on it.
    bus.reset();
    late.Reset();  // the bus is gone: nothing to do, no crash
}

TEST(EventBus, SpySeesEveryCallInOrderEvenWithoutHandlers) {
    EventBus bus;
    App::EventSpy spy(bus);
    Core::Subscription thrower =
        bus.Register("GameStart", "default", [](const std::any&) { throw std::runtime_error("boom"); });
    bus.Call(FXMoney{3});
    bus.Call("Nobody", "ui");
    // The handler's exception still reaches the caller with a spy attached, and the call is
    // recorded all the same.
    EXPECT_THROW(bus.Call("GameStart"), std::runtime_error);

    EXPECT_EQ(spy.Names(), (Trace{"FXMoney", "Nobody", "GameStart"}));
    // Entry 1 is the call to "Nobody", which had no handler.
    EXPECT_EQ(spy.Calls()[1].group, "ui");
    // Checked with ASSERT because the next line reads through the pointer.
    ASSERT_NE(spy.Last<FXMoney>("FXMoney"), nullptr);
    EXPECT_EQ(spy.Last<FXMoney>("FXMoney")->amount, 3);
    EXPECT_EQ(spy.Count("GameStart"), 1);
}

}  // namespace
