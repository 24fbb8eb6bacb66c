// The SDK's small texts: cents, comparison names and the e-mail check.

#include <gtest/gtest.h>

#include <climits>

#include "services/vexa/VexaBaseText.h"

namespace {

using VexaNS::VexaBaseText;

// The sign cannot come from the whole part alone: -5 / 100 is 0 in integers, which would turn
// -0.05 into 0.05. INT32_MIN has no positive counterpart in 32 bits, so simply negating it first
// would overflow.
TEST(VexaBaseText, CentToStringKeepsTwoDigitsAndTheSign) {
    const std::pair<int32_t, const char*> cases[] = {
        {12345, "123.45"},
        {5, "0.05"},
        {7, "0.07"},
        {100, "1.00"},
        {0, "0.00"},
        {-5, "-0.05"},
        {-99, "-0.99"},
        {-100, "-1.00"},
        {-12345, "-123.45"},
        {INT32_MIN, "-21474836.48"},
        {INT32_MAX, "21474836.47"},
    };
    for (auto [cent, text] : cases) {
        EXPECT_EQ(VexaBaseText::CentToString(cent), text) << cent;
    }
}

// The "Than" names include equality and the short ones do not: 3 lessThan 3 holds, 3 less 3 does
// not. Names match by exact case, and an unknown or absent name gives false.
TEST(VexaBaseText, JudgeOpByName) {
    struct Case {
        int32_t ori;
        std::optional<std::string> op;
        int32_t value;
        bool result;
    };
    const Case cases[] = {
        {3, "lessThan", 3, true},  {4, "lessThan", 3, false},   {3, "moreThan", 3, true},
        {2, "moreThan", 3, false}, {3, "less", 3, false},       {2, "less", 3, true},
        {3, "more", 3, false},     {4, "more", 3, true},        {3, "equal", 3, true},
        {3, "Equal", 3, false},    {3, std::nullopt, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VexaBaseText::JudgeOp(c.ori, c.op, c.value), c.result) << c.op.value_or("<none>");
    }
}

// The ending may be neither one letter nor six, while the four of "info" pass. A space before or a
// line break after an otherwise good address fails it.
TEST(VexaBaseText, CheckEmailMatchesTheWholeAddress) {
    const std::pair<std::string, bool> cases[] = {
        {"jane.doe@example.com", true}, {"j_d-1@mail.example.info", true},
        {"jane@[10.0.0.1]", true},      {"jane@example.c", false},
        {"jane@example.museum", false}, {"jane.example.com", false},
        {"jane@@example.com", false},   {" jane@example.com", false},
        {"jane@example.com\n", false},  {"", false},
    };
    for (const auto& [email, ok] : cases) {
        EXPECT_EQ(VexaBaseText::CheckEmail(email), ok) << email;
    }
}

TEST(VexaBaseText, CheckEmailRefusesOverlongTextBeforeMatching) {
    const std::string domain = "@example.com";
    // Exactly at the cap: the domain takes 12 characters and the letters fill the rest, so one
    // more letter in front must be refused.
    const std::string longest = std::string(VexaBaseText::kMaxEmailLength - domain.size(), 'a') + domain;
    EXPECT_TRUE(VexaBaseText::CheckEmail(longest));
    EXPECT_FALSE(VexaBaseText::CheckEmail("a" + longest));
    // Far beyond the cap: answered without running the matcher over it.
    EXPECT_FALSE(VexaBaseText::CheckEmail(std::string(1 << 20, 'a') + domain));
}

}  // namespace
