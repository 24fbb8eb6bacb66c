/*
 * Checks the conversions between seconds since 1970, calendar fields and formatted dates, both in
 * UTC and in a local zone. The zone tests share a fixture, because the zone comes from the TZ
 * environment variable, which belongs to the whole process and must be restored after each test.
 * The UTC and pattern tests don't depend on TZ and use no fixture.
 */
#include "platform/core/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Core::LocalTime {
namespace {

// Sets TZ for one test and puts the old value back. POSIX rule strings need no zone database.
class LocalTimeTest : public testing::Test {
protected:
    // The last argument of setenv replaces an existing value; without it a TZ already set on the
    // machine would win.
    void SetZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    void SetUp() override {
        // The text is copied at once, because the pointer from getenv may stop being valid when
        // setenv changes the variable.
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
    }
    // Runs after a failed assertion as well, so a failure here doesn't leave its zone to later
    // tests.
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ wasn't set at all, which differs from TZ set to an empty string, so the two
    // are restored differently.
    std::optional<std::string> saved_;
};

// POSIX offsets count hours west of UTC, so EST5 is UTC-5. Daylight time runs from the second
// Sunday of March to the first Sunday of November, changing at 02:00 local time by default.
constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

TEST(LocalTimeParts, UtcPartsAndBack) {
    struct Case {
        int64_t seconds;
        DateParts parts;
    };
    // The last field is the weekday, with 0 for Sunday. Second -1 must round down into 1969. The
    // year 2000 has a February 29th and 2100 has none, so March 1st 2100 is 59 days after its
    // January 1st.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 4}},          {-1, {1969, 12, 31, 23, 59, 59, 3}},
        {951782400, {2000, 2, 29, 0, 0, 0, 2}}, {4107542400, {2100, 3, 1, 0, 0, 0, 1}},
        {1709967900, {2024, 3, 9, 7, 5, 0, 6}}, {-2208988800, {1900, 1, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const DateParts p = UtcParts(c.seconds);
        EXPECT_EQ(p.year, c.parts.year) << c.seconds;
        EXPECT_EQ(p.month, c.parts.month) << c.seconds;
        EXPECT_EQ(p.day, c.parts.day) << c.seconds;
        EXPECT_EQ(p.hour, c.parts.hour) << c.seconds;
        EXPECT_EQ(p.minute, c.parts.minute) << c.seconds;
        EXPECT_EQ(p.second, c.parts.second) << c.seconds;
        EXPECT_EQ(p.dayOfWeek, c.parts.dayOfWeek) << c.seconds;
        EXPECT_EQ(FromParts(p), c.seconds);
    }
    // Fields may overflow: January 32nd is February 1st, month 13 is next January.
    EXPECT_EQ(FromParts({2024, 1, 32, 0, 0, 0}), FromParts({2024, 2, 1, 0, 0, 0}));
    EXPECT_EQ(FromParts({2023, 13, 1, 0, 0, 0}), FromParts({2024, 1, 1, 0, 0, 0}));
    EXPECT_EQ(FromParts({2024, 3, 1, 0, 0, -1}), FromParts({2024, 2, 29, 23, 59, 59}));
}

TEST_F(LocalTimeTest, FixedOffsetZone) {
    // The POSIX sign is reversed: -8 means eight hours ahead of UTC.
    SetZone("CST-8");
    EXPECT_EQ(UtcOffsetSeconds(0), 8 * 3600);
    EXPECT_EQ(ToLocal(0), 8 * 3600);
    EXPECT_EQ(ToUtc(8 * 3600), 0);
    const DateParts p = LocalParts(1709967900 + 17 * 3600);  // 2024-03-10 00:05 UTC -> 08:05 local
    EXPECT_EQ(p.day, 10);
    EXPECT_EQ(p.hour, 8);
    EXPECT_EQ(p.dayOfWeek, 0);
}

TEST_F(LocalTimeTest, TzChangeIsSeenAtOnce) {
    SetZone("UTC0");
    EXPECT_EQ(ToLocal(1000), 1000);
    setenv("TZ", "JST-9", 1);  // no tzset here: the conversion must read TZ again
    EXPECT_EQ(ToLocal(1000), 1000 + 9 * 3600);
}

TEST_F(LocalTimeTest, DaylightSavingZone) {
    SetZone(kUsEastern);
    // FromParts reads its fields as UTC, so this is noon UTC, or 07:00 in the zone.
    const int64_t winter = FromParts({2024, 1, 15, 12, 0, 0});
    const int64_t summer = FromParts({2024, 7, 1, 12, 0, 0});
    EXPECT_EQ(UtcOffsetSeconds(winter), -5 * 3600);
    EXPECT_EQ(UtcOffsetSeconds(summer), -4 * 3600);
    // The last two instants sit at the changes. 07:00 UTC on March 10th is the moment daylight
    // time starts. 05:30 UTC on November 3rd reads 01:30, which comes again an hour later, so
    // ToUtc must choose the earlier of the two.
    for (int64_t t :
         {winter, summer, FromParts({2024, 3, 10, 7, 0, 0}), FromParts({2024, 11, 3, 5, 30, 0})}) {
        EXPECT_EQ(ToUtc(ToLocal(t)), t) << t;
    }
    // 02:30 on 2024-03-10 is skipped by the change: the reading moves forward an hour (07:30 UTC).
    EXPECT_EQ(ToUtc(FromParts({2024, 3, 10, 2, 30, 0})), FromParts({2024, 3, 10, 7, 30, 0}));
    EXPECT_EQ(FormatLocal(summer, "yyyy-MM-dd HH:mm"), "2024-07-01 08:00");
}

TEST(LocalTimeFormat, Patterns) {
    const DateParts p{2024, 3, 9, 7, 5, 0, 6};
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Quoted text and characters after a backslash are copied literally, and so is the T, which is
    // no field letter. A single letter gives no leading zero.
    const Case cases[] = {
        {"yyyy-MM-dd", "2024-03-09"},
        {"yyyy/MM/dd HH:mm:ss", "2024/03/09 07:05:00"},
        {"M/d", "3/9"},
        {"yy.M.d H:m:s", "24.3.9 7:5:0"},
        {"yyyyMMdd", "20240309"},
        {"yyyy-MM-ddTHH:mm:ss", "2024-03-09T07:05:00"},
        {"'day' d \"of\" M", "day 9 of 3"},
        {"\\d\\a\\y d", "day 9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDate(p, c.pattern), c.expected) << c.pattern;
    }
    EXPECT_EQ(FormatUtc(1709967900, "yyyy/MM/dd HH:mm:ss"), "2024/03/09 07:05:00");
}

}  // namespace
}  // namespace Core::LocalTime
