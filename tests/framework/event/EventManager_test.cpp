// Typed and named events through IEvent meet on one bus, with the bus's delivery rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event/EventManager.h"

namespace Game {
// Has no EventName of its own, so its events go by the bare type name "FXMoney", without the
// namespace.
struct FXMoney {
    int amount = 0;
};
// A static EventName member takes the place of the type name.
struct WithOwnName {
    static constexpr const char* EventName = "Renamed";
};
}  // namespace Game

namespace {

using namespace Norvik::Extra::Event;

// A listener is registered as an object plus a method, a pair that can be compared. That is how a
// repeated registration is recognised and how Remove finds its entry.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(const std::any&) { log->push_back(name); }
};

class Events : public ::testing::Test {
protected:
    std::shared_ptr<App::EventBus> bus_ = std::make_shared<App::EventBus>();
    EventManager events_{bus_};
    std::vector<std::string> log_;
};

TEST_F(Events, TypedAndNamedCallsOfOneNameMeet) {
    Core::Subscription typed = events_.Register<Game::FXMoney>([&](const std::any& p) {
        log_.push_back("typed " + std::to_string(std::any_cast<Game::FXMoney>(p).amount));
    });
    bus_->Call("FXMoney", "default", Game::FXMoney{5});
    Core::Subscription named =
        bus_->Register("FXMoney", "default", [&](const std::any&) { log_.push_back("named"); });
    // The typed call reaches both handlers. The named one was registered later and so runs first,
    // which puts "named" before "typed 7".
    events_.Call<Game::FXMoney>(Game::FXMoney{7});
    events_.Call<Game::FXMoney>(Game::FXMoney{8}, "other");  // another group: nobody
    EXPECT_EQ(log_, (std::vector<std::string>{"typed 5", "named", "typed 7"}));
    EXPECT_EQ(EventNameOf<Game::WithOwnName>(), "Renamed");
}

TEST_F(Events, LastRegisteredRunsFirstAndASecondEqualRegistrationIsIgnored) {
    Listener a{&log_, "A"}, b{&log_, "B"};
    events_.Register<Game::FXMoney>(&a, &Listener::On);
    events_.Register<Game::FXMoney>(&b, &Listener::On);
    // Repeats the first registration. It neither adds a second call nor moves A to the front, so
    // the order stays B, A.
    events_.Register<Game::FXMoney>(&a, &Listener::On);
    events_.Call<Game::FXMoney>();
    EXPECT_EQ(log_, (std::vector<std::string>{"B", "A"}));
    events_.Remove<Game::FXMoney>(&b, &Listener::On);
    log_.clear();
    events_.Call<Game::FXMoney>();
    EXPECT_EQ(log_, (std::vector<std::string>{"A"}));
}

// The throwing handler was registered last and runs first, so its exception leaves Call before the
// earlier handler gets its turn. Once its subscription is reset, the earlier one runs again.
TEST_F(Events, AThrowingHandlerEndsTheCallAtItsCaller) {
    Core::Subscription earlier =
        events_.Register<Game::FXMoney>([&](const std::any&) { log_.push_back("earlier"); });
    Core::Subscription last =
        events_.Register<Game::FXMoney>([](const std::any&) { throw std::runtime_error("boom"); });
    EXPECT_THROW(events_.Call<Game::FXMoney>(), std::runtime_error);
    EXPECT_TRUE(log_.empty());
    last.Reset();
    events_.Call<Game::FXMoney>();
    EXPECT_EQ(log_, std::vector<std::string>{"earlier"});
}

}  // namespace
