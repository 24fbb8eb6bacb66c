// The operator's listing masks personal data.
#include "server/SubmissionListing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Checks the text an operator sees when submissions are listed. MaskAddress is tested alone, then
// WriteSubmissionListing is given built rows and its output is compared as tab-separated text. The
// listing has to hide account and email, and to keep one line per row whatever the device sent.
TEST(SubmissionListing, MasksAddresses) {
    struct Case {
        const char* address;
        const char* masked;
    };
    // The first character stays, not the first byte: the two bytes of the accented letter are kept
    // together. After the @ only the last dot part is shown, and nothing when there is no dot, as
    // for localhost. An empty address stays empty.
    const Case cases[] = {
        {"jane.doe@example.com", "j***@***.com"},
        {"jane", "j***"},
        {"j", "j***"},
        {"@example.com", "@***.com"},
        {"jane@localhost", "j***@***"},
        {"\xC3\xA9lise@example.fr", "\xC3\xA9***@***.fr"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Redeem::MaskAddress(c.address), c.masked) << c.address;
    }
}

// The two rows differ in id, status, review id and reason, which shows both the filled and the
// empty form of the last two.
TEST(SubmissionListing, ListsOneLinePerSubmissionWithoutAccountOrEmail) {
    Redeem::Submission accepted;
    accepted.id = 1;
    accepted.reviewId = "Rabc";
    accepted.timeMs = 1700000000123;
    accepted.itemCurrency = "PayPal";
    accepted.itemName = "g1";
    accepted.itemValueCents = 1000;
    accepted.amountCents = 1250;
    accepted.account = "jane.doe@example.com";
    accepted.email = "jane.mail@example.org";
    accepted.deviceId = "dev\t1";
    accepted.status = "accepted";
    Redeem::Submission refused = accepted;
    refused.id = 2;
    refused.reviewId.clear();
    refused.status = "refused";
    refused.reason = "unknown item";

    std::ostringstream out;
    Redeem::WriteSubmissionListing(out, {accepted, refused});
    const std::string text = out.str();
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("jane.doe")));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("jane.mail")));
    // Fixes the formats: 1700000000123 ms becomes a UTC time without its 123 ms, 1250 cents become
    // 12.5 and 1000 become 10. The tab in the device id is written as \t, and the empty reason as
    // a dash.
    EXPECT_THAT(
        text,
        ::testing::HasSubstr(
            "1\t2023-11-14T22:13:20Z\taccepted\tRabc\tPayPal\tg1\t10\t12.5\tj***@***.com\tj***@***.org\t"
            "dev\\t1\t-\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("2\t2023-11-14T22:13:20Z\trefused\t-\t"));
    EXPECT_THAT(text, ::testing::EndsWith("\tunknown item\n"));
}

// Device texts cannot break the columns or reach the operator's terminal as control sequences.
TEST(SubmissionListing, EscapesControlBytesOfDeviceTexts) {
    struct Case {
        const char* name;
        std::string deviceId;
        const char* listed;
    };
    // The NUL case gives its length, 4, since a plain literal would end at the NUL. The C1 literal
    // is split because "31" would otherwise be read as more hex digits of the escape. Doubling the
    // backslash keeps a typed "\x1b" distinct from an escaped control byte.
    const Case cases[] = {
        {"line breaks and tab", "a\r\nb\tc", "a\\r\\nb\\tc"},
        {"terminal escape", "\x1b[2Jx", "\\x1b[2Jx"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"C1 control in UTF-8",
         "a\xC2\x9B"
         "31m",
         "a\\xc2\\x9b31m"},
        {"a backslash stays readable", "a\\x1b", "a\\\\x1b"},
        {"other UTF-8 untouched", "caf\xC3\xA9 \xC2\xA0", "caf\xC3\xA9 \xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Redeem::Submission row;
        row.id = 7;
        row.status = "refused";
        row.deviceId = c.deviceId;
        row.reason = c.deviceId;
        std::ostringstream out;
        Redeem::WriteSubmissionListing(out, {row});
        // Skips the heading line, so the counts below concern the row alone.
        const std::string line = out.str().substr(out.str().find('\n') + 1);
        EXPECT_THAT(line, ::testing::EndsWith(std::string("\t") + c.listed + "\t" + c.listed + "\n"));
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
        // 12 columns need 11 tabs; one more would mean that a device text had added a column.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 11);
    }
}

}  // namespace
