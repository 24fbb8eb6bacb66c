// The game clock: duration and date texts, day arithmetic, the debug offset, and the boot sync against
// an in-process HTTP server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ServicesTest.h"
#include "framework/extra/Settings.h"
#include "framework/time/ExtraTime.h"
#include "framework/time/NTPManager.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "support/ScopedTimeZone.h"

namespace {

using Norvik::Extra::Utils::ExtraTime;

TEST(ExtraTimeTexts, Durations) {
    struct Case {
        int64_t seconds;
        const char* hms;
        const char* dhm;
    };
    // FormatHMS shows minutes up to and including 3600 ("60:00") and lets hours run past 24.
    // FormatDHM has hours from 3600 on, and beyond 86400 switches to days, hours and minutes
    // without seconds: 90061 is 1 day, 1 hour, 1 minute and 1 second, hence "01:01:01" there and
    // "25:01:01" in the other.
    const Case cases[] = {
        {0, "00:00", "00:00"},           {59, "00:59", "00:59"},
        {3599, "59:59", "59:59"},        {3600, "60:00", "01:00:00"},
        {3661, "01:01:01", "01:01:01"},  {86400, "24:00:00", "24:00:00"},
        {90061, "25:01:01", "01:01:01"}, {2 * 86400 + 5 * 3600 + 7 * 60 + 9, "53:07:09", "02:05:07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtraTime::FormatHMS(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(ExtraTime::FormatDHM(c.seconds), c.dhm) << c.seconds;
    }
    EXPECT_EQ(ExtraTime::FormatHMS(3661, "."), "01.01.01");
}

TEST(ExtraTimeTexts, DatesAndDays) {
    // FormatYMD and FormatYMD_HMS follow the zone of the process, so it is pinned before the first
    // comparison.
    setenv("TZ", "UTC", 1);
    const int64_t stamp = 1709942700;  // 2024-03-09 00:05:00 UTC
    EXPECT_EQ(ExtraTime::FormatMDY(stamp), "3-9-2024");
    EXPECT_EQ(ExtraTime::FormatYMD(stamp, "/"), "2024/3/9");
    EXPECT_EQ(ExtraTime::FormatYMD_HMS(stamp), "2024-3-9 00:05:00");
    {
        // In New York the same instant is the evening before (EST, -5 h); 31 h 25 min later the clocks
        // have gone to EDT (-4 h) at 07:00 UTC on 2024-03-10.
        TestSupport::ScopedTimeZone zone("America/New_York");
        EXPECT_EQ(ExtraTime::FormatYMD(stamp, "/"), "2024/3/8");
        EXPECT_EQ(ExtraTime::FormatYMD_HMS(stamp), "2024-3-8 19:05:00");
        // 00:05 plus 31:25 is 07:30 UTC on the 10th, and 4 hours back is 03:30. Using the offset
        // of the first stamp would give 02:30, a time the clocks skip that day.
        EXPECT_EQ(ExtraTime::FormatYMD_HMS(stamp + 31 * 3600 + 25 * 60), "2024-3-10 03:30:00");
        EXPECT_EQ(ExtraTime::FormatMDY(stamp), "3-9-2024");  // taken as a local stamp already
    }

    const int64_t dayHourMinuteSecond = 86400 + 3600 + 60 + 1;
    // 90061 is cut to the start of its day, 86400. The second argument moves the result by whole
    // days, and false as the third gives milliseconds.
    EXPECT_EQ(ExtraTime::ToZeroStamp(dayHourMinuteSecond), 86400);
    EXPECT_EQ(ExtraTime::ToZeroStamp(dayHourMinuteSecond, 1), 2 * 86400);
    EXPECT_EQ(ExtraTime::ToZeroStamp(dayHourMinuteSecond, 0, false), 86400LL * 1000);
    // Days are blocks of 86400 seconds from stamp 0: 86399 is the last second of day 0 and 86400
    // the first of day 1.
    EXPECT_FALSE(ExtraTime::IsSameDay(86399, 86400));
    EXPECT_TRUE(ExtraTime::IsSameDay(86400, 2 * 86400 - 1));
    EXPECT_EQ(ExtraTime::GetTotalDay(2 * 86400 - 1), 1);
    // 1234.5 ms gives 1234: the half is not rounded up.
    EXPECT_EQ(ExtraTime::ToMilliseconds(1.2345f), 1234);
    EXPECT_EQ(ExtraTime::ConvertTimeStamp(ExtraTime::ConvertDateTime(77)), 77);
    EXPECT_EQ(ExtraTime::ConvertTimeStamp(ExtraTime::ConvertDateTime(77), false), 77000);
}

class Clock : public FrameworkTest::ServicesTest {
protected:
    Clock() {
        setenv("TZ", "UTC", 1);
        // Members are initialised before this body runs, so prefs_ already holds its store here.
        ExtraTime::SetPreferences(prefs_);
        ExtraTime::SetDeviceClock([] { return int64_t{5'000'000'000'500}; });
    }
    ~Clock() override {
        if (server_) {
            // stop() makes the listening call return, which lets join() finish. Destroying a
            // thread that was not joined would end the whole program.
            server_->stop();
            thread_.join();
        }
    }
    // Serves "/timestamp" with the given body after delayMs.
    void Serve(std::string body, int delayMs = 0) {
        server_ = std::make_unique<httplib::Server>();
        // The handler outlives this call and runs on a thread of the server, so it copies the body
        // and the delay, and the counter it raises is atomic.
        server_->Get("/timestamp", [this, body, delayMs](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.set_content(body, "application/json");
        });
        // Takes any free port, and binds before the thread starts so that the number is known for
        // the base URL below.
        const int port = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits until the server is listening, so that neither a request nor a stop() can come too
        // early.
        while (!server_->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto settings = std::make_shared<Norvik::Extra::Settings>();
        settings->serverBaseUrl = "http://127.0.0.1:" + std::to_string(port);
        services_.Instance<Norvik::Extra::Settings>(settings);
    }
    void Sync(int timeoutSeconds = 3) {
        Async::Task<> sync = Async::Start(ExtraTime::SyncTime(timeoutSeconds));
        // The sync runs as a task on the loop, so the loop has to be driven until the task is
        // done; the limit keeps a hanging sync from blocking the test forever.
        loop_.RunUntil([&] { return sync.IsDone(); }, 20000);
        ASSERT_TRUE(sync.IsDone());
        sync.Result();
    }

    std::shared_ptr<Io::Preferences> prefs_ = std::make_shared<Io::Preferences>(Persistent() / "prefs.json");
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<int> requests_{0};
};

TEST_F(Clock, AWholeNumberAnswerSetsTheClockAndTheTick) {
    services_.Singleton<Norvik::Extra::NTP::INTP, Norvik::Extra::NTP::NTPManager>();
    Serve("{\"timestamp\":1700000000999}");
    Sync();
    EXPECT_TRUE(ExtraTime::IsSynced());
    const int64_t sinceStart = static_cast<int64_t>(loop_.RealTime());
    // After the sync the clock moves on with the real time of the loop, so its whole seconds are
    // added to the answer.
    EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 1700000000 + sinceStart);  // 999 ms still the lower second
    loop_.Advance(2000);
    EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 1700000000 + static_cast<int64_t>(loop_.RealTime()));
    auto ntp = services_.Resolve<Norvik::Extra::NTP::INTP>();
    EXPECT_FALSE(ntp->Synced());
    // The tick started from the same answer and gained the two seconds of Advance(2000), although
    // its own Synced() is still false.
    EXPECT_EQ(ntp->UTCTimestamp(), 1700000000 + 2);
}

TEST_F(Clock, AnswersThatDoNotCarryAWholeNumberKeepTheDeviceClock) {
    // A number in quotes, a number with a decimal point, another member name, no JSON at all, and
    // an array. Even 1700000000000.0 is refused, although its value is whole.
    const char* answers[] = {"{\"timestamp\":\"1700000000000\"}", "{\"timestamp\":1700000000000.0}",
                             "{\"time\":1700000000000}", "not json", "[1700000000000]"};
    for (const char* answer : answers) {
        ExtraTime::Reset();
        ExtraTime::SetDeviceClock([] { return int64_t{5'000'000'000'500}; });
        Serve(answer);
        Core::LogCapture log;
        Sync();
        EXPECT_FALSE(ExtraTime::IsSynced()) << answer;
        // The device clock stands at 5'000'000'000.5 seconds and the half is expected to count up,
        // whereas the 999 ms of a server answer are dropped.
        EXPECT_EQ(ExtraTime::GetUTCTimeStamp() - static_cast<int64_t>(loop_.RealTime()), 5'000'000'001)
            << answer;
        server_->stop();
        // The next Serve() assigns a new thread to thread_, and assigning over one that is still
        // joinable ends the program. Clearing server_ then leaves the destructor nothing to stop.
        thread_.join();
        server_.reset();
    }
}

TEST_F(Clock, NoAnswerInTimeIsUnsyncedAndNotRetried) {
    Serve("{\"timestamp\":1700000000000}", 3500);
    Core::LogCapture log;
    Sync(3);
    EXPECT_FALSE(ExtraTime::IsSynced());
    // The handler counts a request before it sleeps, so even one whose answer came too late is
    // included; 1 means no second attempt was made.
    EXPECT_EQ(requests_.load(), 1);
}

TEST_F(Clock, TheDebugOffsetShiftsEveryReadingAndNextDayStoresIt) {
    prefs_->SetString("test_time_delta", "86400");
    ExtraTime::SyncNetworkTime(true, 1000);
    EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 1000 + 86400);
    EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), 1000 + 86400);
    ExtraTime::NextDay();
    // The stored day plus another one: 86400 + 86400 = 172800. The next reading follows the new
    // value without another sync.
    EXPECT_EQ(prefs_->GetString("test_time_delta"), "172800");
    EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 1000 + 172800);

    ExtraTime::Reset();
    ExtraTime::SetPreferences(prefs_);
    prefs_->SetString("test_time_delta", "soon");
    // "soon" is not a number and counts as no offset, and with no sync since Reset() the reading
    // is 0.
    EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), 0);
}

TEST_F(Clock, LocalStampsKeepTheZonesOffsetOfTheSync) {
    TestSupport::ScopedTimeZone zone("America/New_York");
    const int64_t beforeChange = 1710052200;       // 2024-03-10 06:30 UTC, 01:30 EST; at 07:00 EDT begins
    prefs_->SetString("test_time_delta", "3600");  // every reading an hour on: past the change
    ExtraTime::SyncNetworkTime(true, beforeChange);
    const int64_t sinceStart = static_cast<int64_t>(loop_.RealTime());
    EXPECT_EQ(ExtraTime::GetUTCTimeStamp(), beforeChange + 3600 + sinceStart);
    // The shifted reading, 07:30 UTC, is already in EDT, yet the 5 hours of EST still apply: the
    // offset was fixed at the synced instant of 06:30, before the debug shift.
    EXPECT_EQ(ExtraTime::GetLocalTimeStamp(), beforeChange + 3600 + sinceStart - 5 * 3600);
    ExtraTime::SyncNetworkTime(true, beforeChange + 3600);
    // The new sync is itself at 07:30 UTC, after the change, so the offset becomes 4 hours.
    EXPECT_EQ(ExtraTime::GetLocalTimeStamp() - ExtraTime::GetUTCTimeStamp(), -4 * 3600);
}

}  // namespace
