/*
 * Checks that a Status carries a kind and a message, and that a Result holds either a value or the
 * Status that explains why there is none.
 */
#include "platform/core/Status.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both returns convert implicitly to a Result. The text must be empty or start with a number,
// since std::stoi throws otherwise.
Core::Result<int> Parse(const std::string& text) {
    if (text.empty()) {
        return Core::InvalidArgumentError("empty text");
    }
    return std::stoi(text);
}

TEST(Status, CarriesItsKindAndMessage) {
    const Core::Status ok;
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.ToString(), "OK");
    EXPECT_EQ(ok, Core::Status::Ok());

    const Core::Status missing = Core::NotFoundError("no file \"a\"");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.kind(), Core::StatusKind::NotFound);
    EXPECT_EQ(missing.message(), "no file \"a\"");
    EXPECT_EQ(missing.ToString(), "NotFound: no file \"a\"");
    // The kinds are equal here, so equality must take the message into account.
    EXPECT_NE(missing, Core::NotFoundError("no file \"b\""));
}

TEST(Result, HoldsAValueOrTheFailure) {
    const auto good = Parse("42");
    // Checked first, because the dereference below needs a value.
    ASSERT_TRUE(good.ok());
    EXPECT_TRUE(good.status().ok());
    EXPECT_EQ(*good, 42);
    EXPECT_EQ(good.value_or(7), 42);

    const auto bad = Parse("");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.status().kind(), Core::StatusKind::InvalidArgument);
    EXPECT_EQ(bad.value_or(7), 7);
}

TEST(Result, MovesAMoveOnlyValueOut) {
    Core::Result<std::unique_ptr<int>> made = std::make_unique<int>(5);
    // The value must be taken from an rvalue Result, since a unique_ptr can be moved but not
    // copied.
    std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);
}

}  // namespace
