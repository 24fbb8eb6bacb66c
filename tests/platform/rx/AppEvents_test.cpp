/*
 * Tests that focus, pause and quit events reach their subscribers in order, and what happens when
 * handlers subscribe or dispose during a raise. The events are static and shared between tests, so
 * each test keeps its subscriptions in locals that end with it.
 */
#include "platform/rx/AppEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AppEvents, HandlersRunInSubscriptionOrderWithTheirValue) {
    std::vector<std::string> trace;
    auto focus = Rx::AppEvents::OnFocus([&](bool f) { trace.push_back(f ? "focus" : "blur"); });
    auto pause1 = Rx::AppEvents::OnPause([&](bool p) { trace.push_back(p ? "pause1" : "resume1"); });
    auto pause2 = Rx::AppEvents::OnPause([&](bool p) { trace.push_back(p ? "pause2" : "resume2"); });
    auto quit = Rx::AppEvents::OnQuit([&] { trace.push_back("quit"); });
    Rx::AppEvents::RaiseFocus(false);
    Rx::AppEvents::RaisePause(true);
    Rx::AppEvents::RaisePause(false);
    Rx::AppEvents::RaiseQuit();
    EXPECT_EQ(trace, (std::vector<std::string>{"blur", "pause1", "pause2", "resume1", "resume2", "quit"}));
}

TEST(AppEvents, ChangesDuringARaiseWaitForTheNextOne) {
    std::vector<std::string> trace;
    Core::Subscription second;
    Core::Subscription added;
    auto first = Rx::AppEvents::OnQuit([&] {
        trace.push_back("first");
        second.Reset();
        // Subscribes once only, as this handler runs again in the second raise.
        if (!added.IsActive()) {
            added = Rx::AppEvents::OnQuit([&] { trace.push_back("added"); });
        }
    });
    second = Rx::AppEvents::OnQuit([&] { trace.push_back("second"); });
    Rx::AppEvents::RaiseQuit();
    // The two changes differ: disposal acts at once, so "second" is skipped even in this raise,
    // while the added handler waits for the next.
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    Rx::AppEvents::RaiseQuit();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(AppEvents, ADisposedSubscriptionHearsNothing) {
    int calls = 0;
    {
        auto sub = Rx::AppEvents::OnFocus([&](bool) { ++calls; });
    }
    Rx::AppEvents::RaiseFocus(true);
    EXPECT_EQ(calls, 0);
}

}  // namespace
