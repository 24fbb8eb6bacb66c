/*
 * Checks number and text formatting against exact strings, then how malformed input is handled. A
 * table of calls runs through composite items, format letters, custom patterns and default text,
 * and one loop compares the results. Two further tests hold a LogCapture while they format,
 * because a bad template or a spec that doesn't fit must still give usable text and also leave an
 * error in the log. The expected strings are literal, so a change in rounding, grouping or
 * exponent style shows up as a failing row.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace Core {
namespace {

// The value is 3 and not 0, so the row that prints "3" shows that an enum is written as its
// underlying number and not as a default zero.
enum class Suit { Hearts = 3 };

// One row of the table. The result is an owning string, since the call returns a temporary that is
// gone once the row is built; the other two fields point at literals.
struct Case {
    const char* expr;
    std::string actual;
    const char* expected;
};
// Stringizes the call as well as running it, so a failing row can print its own source text.
// Commas inside the call's parentheses don't split the macro arguments; a comma outside them
// would.
#define CASE(expr, expected)  \
    Case {                    \
#expr, expr, expected \
    }

TEST(Format, Table) {
    const double inf = std::numeric_limits<double>::infinity();
    // All rows are evaluated here, before the first comparison. Rounding goes by the shortest
    // decimal text: the double 2.675 lies slightly below that value, yet F2 gives "2.68". A
    // negative that rounds to zero loses its sign under F2 (-0.001 gives "0.00"), while the
    // default text of -0.0 keeps it. Rounding comes before grouping, so 999.95 under N1 becomes
    // "1,000.0". FormatGeneral keeps seven digits for a float, so 1234567 stays plain and 12345678
    // becomes "1.234568E+07".
    const Case cases[] = {
        // Items, order, repeats, escapes.
        CASE(Format("{0}/{1}", 3, 10), "3/10"),
        CASE(Format("{1}-{0}-{1}", "a", "b"), "b-a-b"),
        CASE(Format("no items"), "no items"),
        CASE(Format("{{{0}}}", 1), "{1}"),
        CASE(Format("{{0}} }}{{", 1), "{0} }{"),
        CASE(Format("{0} {1} {2} {3}", true, 'x', std::string("str"), Suit::Hearts), "True x str 3"),
        CASE(Format("{0:F2}", "text"), "text"),
        // F: two decimals by default, half away from zero on the decimal text.
        CASE(Format("{0:F}", 1.5f), "1.50"),
        CASE(Format("{0:F}", 2), "2.00"),
        CASE(Format("{0:f1}", 0.05), "0.1"),
        CASE(Format("{0:F0}", 2.5), "3"),
        CASE(Format("{0:F0}", -2.5), "-3"),
        CASE(Format("{0:F2}", 2.675), "2.68"),
        CASE(Format("{0:F2}", 1.005f), "1.01"),
        CASE(Format("{0:F2}", 9.999), "10.00"),
        CASE(Format("{0:F2}", 123456.789f), "123456.79"),
        CASE(Format("{0:F2}", 0.1 + 0.2), "0.30"),
        CASE(Format("{0:F2}", -0.001), "0.00"),
        CASE(Format("{0:F3}", 1e-10), "0.000"),
        CASE(Format("{0:F1}", 1e20), "100000000000000000000.0"),
        // N: groups of three.
        CASE(Format("{0:N0}", 1234567), "1,234,567"),
        CASE(Format("{0:N2}", 1234.5), "1,234.50"),
        CASE(Format("{0:N1}", 999.95), "1,000.0"),
        CASE(Format("{0:N0}", -1234.5), "-1,235"),
        CASE(Format("{0:n}", 0), "0.00"),
        CASE(Format("{0:N0}", 999), "999"),
        CASE(Format("{0:N0}", std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808"),
        // D: integers padded with zeros.
        CASE(Format("{0:D2}", 5), "05"),
        CASE(Format("{0:D3}", -7), "-007"),
        CASE(Format("{0:D}", 42), "42"),
        CASE(Format("{0:D1}", 123), "123"),
        // Custom patterns.
        CASE(Format("{0:00}:{1:00}", 4, 59), "04:59"),
        CASE(Format("{0:0000}", 42), "0042"),
        CASE(Format("{0:00}", 123), "123"),
        CASE(Format("{0:00}", 7.5f), "08"),
        CASE(Format("{0:00}", 6.4), "06"),
        CASE(Format("{0:00}", -0.4), "00"),
        CASE(Format("{0:0.0}", 0.25), "0.3"),
        CASE(Format("{0:0.0#}", 1.5), "1.5"),
        CASE(Format("{0:#.##}", 0.5), ".5"),
        CASE(Format("{0:#,##0}", 1234567), "1,234,567"),
        CASE(Format("{0:0.00}", -1.005), "-1.01"),
        CASE(Format("{0:0%}", 0.25f), "25%"),
        CASE(Format("{0:0 pts}", 3), "3 pts"),
        CASE(Format("{0:$0.00}", 1.5f), "$1.50"),
        // Default text: shortest round-trip; exponent form past the round-trip digits or below 1e-4.
        CASE(Format("{0}", 0.1f), "0.1"),
        CASE(Format("{0}", 1.f / 3), "0.33333334"),
        CASE(Format("{0}", 16777216.f), "16777216"),
        CASE(Format("{0}", 1e8f), "100000000"),
        CASE(Format("{0}", 1e9f), "1E+09"),
        CASE(Format("{0}", 1.5e-7f), "1.5E-07"),
        CASE(Format("{0}", 0.1 + 0.2), "0.30000000000000004"),
        CASE(Format("{0}", 1e16), "10000000000000000"),
        CASE(Format("{0}", 1e17), "1E+17"),
        CASE(Format("{0}", 123456789012345680.0), "1.2345678901234568E+17"),
        CASE(Format("{0}", 0.0001), "0.0001"),
        CASE(Format("{0}", 0.00001), "1E-05"),
        CASE(Format("{0}", -60.0), "-60"),
        CASE(Format("{0}", -0.0), "-0"),
        CASE(Format("{0}", 5e-324), "5E-324"),
        CASE(Format("{0}", std::numeric_limits<double>::max()), "1.7976931348623157E+308"),
        CASE(Format("{0:R}", 0.1), "0.1"),
        CASE(Format("{0:G}", 2.5), "2.5"),
        CASE(Format("{0:G3}", 1234.5), "1.23E+03"),
        CASE(Format("{0:G15}", 0.1 + 0.2), "0.3"),
        CASE(Format("{0} {1} {2:F2}", std::nan(""), -inf, inf), "NaN -Infinity Infinity"),
        // Integers of every width.
        CASE(Format("{0}", 4000000000u), "4000000000"),
        CASE(Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"),
        CASE(Format("{0:G}", int16_t{-12}), "-12"),
        CASE(Format("{0:G3}", 123456), "1.23E+05"),
        CASE(Format("{0:G20}", 0.1), "0.10000000000000000555"),
        // ToString: one pattern, same rules.
        CASE(ToString(1.5f, "F1"), "1.5"),
        CASE(ToString(7, "00"), "07"),
        CASE(ToString(int64_t{1} << 40, "N0"), "1,099,511,627,776"),
        CASE(ToString(0.5), "0.5"),
        // General format with 7 and 15 significant digits.
        CASE(FormatGeneral(0.1f), "0.1"),
        CASE(FormatGeneral(1.f / 3), "0.3333333"),
        CASE(FormatGeneral(2.5f), "2.5"),
        CASE(FormatGeneral(1234567.f), "1234567"),
        CASE(FormatGeneral(1e7f), "1E+07"),
        CASE(FormatGeneral(12345678.f), "1.234568E+07"),
        CASE(FormatGeneral(0.0001f), "0.0001"),
        CASE(FormatGeneral(0.00001234f), "1.234E-05"),
        CASE(FormatGeneral(-0.f), "0"),
        CASE(FormatGeneral(std::numeric_limits<float>::max()), "3.402823E+38"),
        CASE(FormatGeneral(0.1 + 0.2), "0.3"),
        CASE(FormatGeneral(1.0 / 3), "0.333333333333333"),
        CASE(FormatGeneral(100.0), "100"),
        CASE(FormatGeneral(123456789012345.0), "123456789012345"),
        CASE(FormatGeneral(1e15), "1E+15"),
        CASE(FormatGeneral(-2.0 / 3), "-0.666666666666667"),
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all
    // failing rows.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.expr;
    }
}

TEST(Format, BadCompositeIsCopiedAndLogged) {
    // The template is plain data here and not a macro argument, because the call is the same for
    // each row and the template alone identifies a failure.
    struct Bad {
        const char* composite;
        const char* expected;
    };
    // The sole argument is 7, so index 0 is the one valid item. A bad item is copied as it stands
    // without spoiling its neighbours: in the first row {2} stays and {0} still becomes 7. A lone
    // closing brace and an item that is never closed are kept too.
    const Bad cases[] = {
        {"{2} of {0}", "{2} of 7"},  // index past the arguments
        {"{x}", "{x}"},
        {"{}", "{}"},
        {"{-1}", "{-1}"},
        {"a}b", "a}b"},
        {"open {0", "open {0"},
    };
    for (const Bad& c : cases) {
        // A fresh capture for each row, so an error logged by an earlier row can't satisfy the
        // check for this one.
        LogCapture log;
        EXPECT_EQ(Format(c.composite, 7), c.expected) << c.composite;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad composite")) << c.composite;
    }
}

// D is refused for a value with a fraction, and X is refused even for an integer; both calls then
// give what "{0}" would give.
TEST(Format, SpecThatDoesNotFitFallsBackToDefaultText) {
    LogCapture log;
    EXPECT_EQ(Format("{0:D2}", 1.5), "1.5");
    EXPECT_EQ(Format("{0:X}", 255), "255");
    // Both errors sit in the same capture. Searching for the spec with its quotes tells them apart
    // and shows that the message names the spec that was refused.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"D2\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"X\""));
}

}  // namespace
}  // namespace Core
