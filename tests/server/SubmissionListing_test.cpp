// The operator's listing masks personal data.
#include "server/SubmissionListing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(SubmissionListing, MasksAddresses) {
    struct Case {
        const char* address;
        const char* masked;
    };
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
    EXPECT_THAT(
        text,
        ::testing::HasSubstr(
            "1\t2023-11-14T22:13:20Z\taccepted\tRabc\tPayPal\tg1\t10\t12.5\tj***@***.com\tj***@***.org\t"
            "dev 1\t-\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("2\t2023-11-14T22:13:20Z\trefused\t-\t"));
    EXPECT_THAT(text, ::testing::EndsWith("\tunknown item\n"));
}

}  // namespace
