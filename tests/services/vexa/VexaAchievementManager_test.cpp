/*
 * Tests how local dates are counted as active days and how the server time behind them is read.
 * The runs of the first test share one preferences file, so each new manager starts from the count
 * and date that the run before it left there. The time answer arrives through the loop, so frames
 * must run before the count is checked. The second test hands texts straight to the answer parser,
 * and the third destroys the manager before the loop can deliver anything.
 */
#include "services/vexa/VexaAchievementManager.h"

#include <gtest/gtest.h>

#include "VexaFixture.h"
#include "services/vexa/VexaApi.h"

namespace VexaTest {
namespace {

using VexaNS::VexaAchievementManager;
using VexaNS::VexaApi;

class VexaAchievementTest : public VexaFixture {};

// One app run: the SDK object is created and its time read is answered.
struct AppRun {
    const char* what;
    const char* timeZone;
    Reply timeReply;
    int expectedActiveDay;
    const char* expectedLastDate;
};

// The stored date is compared for difference, not for order: going from the 15th in Tokyo back to
// the 14th in UTC counts as one more day, 2 to 3. A failed or refused time read leaves count and
// date as they were, while the open count still rises.
TEST_F(VexaAchievementTest, ActiveDaysCountLocalDatesAcrossRuns) {
    // Takes the number as text so that forms such as 1800000000000.0 reach the parser unchanged.
    auto stamp = [](const char* ms) { return Reply::Raw(std::string(R"({"timestamp":)") + ms + "}"); };
    // 1700000000123 is 2023-11-14 22:13:20 UTC; 1700005000000 is 23:36:40 UTC, already the 15th in Tokyo.
    const AppRun runs[] = {
        {"first run", "UTC", stamp("1700000000123"), 1, "2023-11-14"},
        {"same date, later", "UTC", stamp("1700005000000"), 1, "2023-11-14"},
        {"next date in Tokyo", "Asia/Tokyo", stamp("1700005000000"), 2, "2023-11-15"},
        {"date moved back", "UTC", stamp("1700005000000"), 3, "2023-11-14"},
        {"no answer", "UTC", Reply::Status(503), 3, "2023-11-14"},
        {"timestamp with a point", "UTC", stamp("1800000000000.0"), 3, "2023-11-14"},
        {"timestamp as text", "UTC", Reply::Raw(R"({"timestamp":"1800000000000"})"), 3, "2023-11-14"},
        {"a later date", "UTC", stamp("1800000000000"), 4, "2027-01-15"},
    };
    HttpDouble server;
    int opened = 0;
    for (const AppRun& run : runs) {
        SCOPED_TRACE(run.what);
        ScopedTimeZone zone(run.timeZone);
        server.SetTimestampReply(run.timeReply);
        MakeHost(server.BaseUrl());
        {
            VexaAchievementManager manager(*host_);
            ++opened;
            loop_.RunFrames(2);
            EXPECT_EQ(manager.GetActiveDay(), run.expectedActiveDay);
            EXPECT_EQ(manager.GetOpenTimes(), opened);
        }
        // What a later run finds in the file.
        Io::Preferences onDisk(PrefsFile());
        EXPECT_EQ(onDisk.GetInt("VEXA_active_day"), run.expectedActiveDay);
        EXPECT_EQ(onDisk.GetString("VEXA_last_date"), run.expectedLastDate);
    }
    EXPECT_TRUE(Logged("vexa:date has updated and reset some achieve"));
}

TEST_F(VexaAchievementTest, OnlyAWholeMillisecondTimestampIsRead) {
    struct Case {
        std::optional<std::string> text;
        // None means that the callback must not be called at all.
        std::optional<int32_t> seconds;
    };
    const Case cases[] = {
        {R"({"timestamp":1700000000123})", 1700000000},
        {R"({"timestamp":1700000000999,"other":1})", 1700000000},
        {R"({"timestamp":-1500})", -1},  // truncated toward zero
        {R"({"timestamp":1700000000123.0})", std::nullopt},
        {R"({"timestamp":1.7e12})", std::nullopt},
        {R"({"timestamp":"1700000000123"})", std::nullopt},
        {R"({"timestamp":null})", std::nullopt},
        {R"({"time":1700000000123})", std::nullopt},
        {R"([1700000000123])", std::nullopt},
        {R"(1700000000123)", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        // Seconds beyond 32 bits would wrap into a wrong date.
        {R"({"timestamp":2147483648000})", std::nullopt},
        {R"({"timestamp":2147483647999})", 2147483647},
        {R"({"timestamp":18446744073709551615})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        // Fresh for each case, so a value left by the case before cannot pass for this one.
        std::optional<int32_t> got;
        VexaApi::gts = [&](int32_t s) { got = s; };
        VexaApi::SuccessCall(c.text);
        EXPECT_EQ(got, c.seconds);
    }
    // The callback is static and still refers to a local of the finished loop, so it must not
    // outlive this test.
    VexaApi::gts = nullptr;
}

TEST_F(VexaAchievementTest, TheTimeAnswerIsDroppedOnceTheManagerIsGone) {
    HttpDouble server;
    MakeHost(server.BaseUrl());
    { VexaAchievementManager manager(*host_); }
    // Gives a late answer its chance to arrive; without these frames the check would prove
    // nothing.
    loop_.RunFrames(2);
    EXPECT_EQ(VexaNS::VexaStore::GetInt("active_day"), 0);
}

}  // namespace
}  // namespace VexaTest
