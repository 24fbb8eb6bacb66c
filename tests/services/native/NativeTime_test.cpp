// The bridge's purchase analytics event, its local-clock seconds and its timed wait.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "VexaFixture.h"
#include "framework/time/ExtraTime.h"
#include "BridgeWorld.h"
#include "platform/async/Cancellation.h"
#include "platform/async/TaskScope.h"
#include "platform/scene/GameObject.h"
#include "services/native/Ambrel.h"
#include "services/native/AmbrelBase.h"

namespace {

using AmbrelNS::AmbrelBase;
using Core::LocalTime::DateParts;
using Norvik::Extra::Utils::ExtraTime;
using VexaTest::ScopedTimeZone;

TEST(NativeBridgeTime, LogPaySuccessSendsThePurchaseInItsOrder) {
    NativeTest::BridgeWorld world;
    auto* bridge = Scene::GameObject::Create("Ambrel").AddComponent<AmbrelNS::Ambrel>();
    // The bridge is created and given one frame first, then the call record is cleared, so the
    // count of one below covers the purchase and nothing from start-up.
    world.loop.RunFrame();
    world.native->ClearCalls();

    // The seconds field is left unset, and the text expected below still ends in ":00".
    DateParts date;
    date.year = 2024;
    date.month = 3;
    date.day = 9;
    date.hour = 7;
    date.minute = 5;
    bridge->LogPaySuccess("play", "GPA.12", "gems_100", date, 0.99, "$0.99", "USD");

    auto calls = world.native->CallsOf("log");
    ASSERT_EQ(calls.size(), 1u);
    // ordered_json keeps members in the order they were sent. Plain nlohmann::json would sort the
    // keys, and the dump below could no longer check the order.
    auto event = nlohmann::ordered_json::parse(std::get<std::string>(calls[0].args.at(0)));
    EXPECT_EQ(event["eventName"], "pay_success");
    EXPECT_EQ(
        event["params"].dump(),
        R"({"store":"play","transactionID":"GPA.12","productID":"gems_100",)"
        R"("purchaseDate":"2024-03-09 07:05:00","currency":"USD","priceString":"$0.99","price":"0.99"})");

    struct Price {
        double value;
        const char* text;
    };
    // The price travels as text that must read back as the same double: 10.0 loses its point,
    // while 0.1 + 0.2 keeps all its digits and is not rounded to 0.3.
    const Price prices[] = {{10.0, "10"}, {4.99, "4.99"}, {0.1 + 0.2, "0.30000000000000004"}, {0.0, "0"}};
    for (const Price& p : prices) {
        world.native->ClearCalls();
        bridge->LogPaySuccess("s", "t", "p", date, p.value, "", "EUR");
        auto sent =
            nlohmann::json::parse(std::get<std::string>(world.native->CallsOf("log").at(0).args.at(0)));
        EXPECT_EQ(sent["params"]["price"], p.text) << p.value;
    }
}

// Holds ExtraTime's clock at one instant for a scope. The destructor takes the override away
// again, so a fixed time cannot leak into a later case or test.
class DeviceClock {
public:
    explicit DeviceClock(int64_t utcMs) {
        ExtraTime::SetDeviceClock([utcMs] { return utcMs; });
    }
    ~DeviceClock() { ExtraTime::SetDeviceClock(nullptr); }
};

TEST(NativeBridgeTime, TimestampsCountTheLocalClock) {
    struct Case {
        // A POSIX zone text, where the sign runs opposite to the usual one: "<+08>-8" is eight
        // hours ahead of UTC and "<-0330>3:30" is three and a half hours behind.
        const char* zone;
        // Milliseconds are floored to seconds, so a final 999 adds nothing, and -1500 gives -2
        // where plain truncation would give -1.
        int64_t utcMs;
        int64_t local;  // expected seconds
    };
    // 1700000000 is 2023-11-14 22:13:20 UTC.
    const Case cases[] = {
        {"UTC", 1700000000999, 1700000000},
        {"<+08>-8", 1700000000000, 1700000000 + 8 * 3600},
        {"<-0330>3:30", 1700000000000, 1700000000 - 3 * 3600 - 1800},
        {"UTC", -1500, -2},  // before 1970 the seconds still count toward the past
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ScopedTimeZone zone(c.zone);
        DeviceClock clock(c.utcMs);
        EXPECT_EQ(AmbrelBase::GetTimestamp(), c.local);
        // The date form agrees with the clock form for the same local reading.
        const int64_t utc = c.utcMs >= 0 ? c.utcMs / 1000 : -((-c.utcMs + 999) / 1000);
        // utc is floored by hand because integer division truncates toward zero: -1500 becomes
        // -((1500 + 999) / 1000) = -2, matching the clock form.
        EXPECT_EQ(AmbrelBase::GetTimestamp(Core::LocalTime::LocalParts(utc)), c.local);
    }
    // Only the year is set, so month and day must default to 1 and the time to midnight. 946684800
    // is that moment counted without any zone offset.
    DateParts newYear;
    newYear.year = 2000;
    EXPECT_EQ(AmbrelBase::GetTimestamp(newYear), 946684800);
}

TEST(NativeBridgeTime, WaitTimeCallsAfterTheGameSecondsUnlessCancelled) {
    Loop::MainLoop loop;
    Async::TaskScope tasks;
    std::vector<std::string> calls;
    tasks.Start(AmbrelBase::WaitTime(0.5f, [&] { calls.push_back("half"); }));
    Async::CancellationSource cancel;
    tasks.Start(AmbrelBase::WaitTime(
        0.2f, [&] { calls.push_back("cancelled"); }, cancel.Token()));
    tasks.Start(AmbrelBase::WaitTime(-3.0f, [&] { calls.push_back("negative"); }));

    loop.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"negative"})) << "a wait below zero waits one frame";
    // The cancel comes before the 0.2 s wait has run out. The 400 ms that follow pass its end but
    // not that of the 0.5 s wait, so a callback here could only be the cancelled one.
    cancel.Cancel();
    loop.Advance(400);
    EXPECT_EQ(calls, (std::vector<std::string>{"negative"}));
    // The total is now past 600 ms, which ends the 0.5 s wait.
    loop.Advance(200);
    EXPECT_EQ(calls, (std::vector<std::string>{"negative", "half"}));

    // Game time: at time scale 0 the wait stands still.
    loop.SetTimeScale(0.0f);
    tasks.Start(AmbrelBase::WaitTime(0.1f, [&] { calls.push_back("scaled"); }));
    // A whole second passes at scale 0 and the 0.1 s wait does not move, so the count stays at two
    // until the scale is restored.
    loop.Advance(1000);
    EXPECT_EQ(calls.size(), 2u);
    loop.SetTimeScale(1.0f);
    loop.Advance(200);
    EXPECT_EQ(calls.back(), "scaled");
}

}  // namespace
