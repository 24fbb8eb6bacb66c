/*
 * Checks a decimal number kept as num times ten to the power of scale, which lets it grow past the
 * usual suffixes. Construction brings num to one digit before the point; arithmetic, comparison
 * and the three printed forms build on that pair.
 */
#include "framework/numeric/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using Game::BigFloatFormat;
using Game::FormatFloat;

TEST(FormatFloat, PrintsEachFormOnATable) {
    struct Case {
        double value;
        BigFloatFormat format;
        const char* text;
    };
    // 1234 becomes 1.234 at scale 3 and prints as 1.23K. The scientific form writes 1234567 in
    // full and changes to an exponent at 12345678. A format outside the enumeration gives an empty
    // text.
    const Case cases[] = {
        {1234, BigFloatFormat::UseLetters, "1.23K"},
        {999, BigFloatFormat::UseLetters, "999.00"},
        {1e15, BigFloatFormat::UseLetters, "1.00aa"},
        {25e6, BigFloatFormat::UseLetters, "25.00M"},
        {3.5e12, BigFloatFormat::UseLetters, "3.50T"},
        {0, BigFloatFormat::UseLetters, "0"},
        {0, BigFloatFormat::Scientific, "0"},
        {123456789, BigFloatFormat::ChineseAndLetters, "1.23亿"},
        {1e15, BigFloatFormat::ChineseAndLetters, "1,000.00兆"},
        {56789, BigFloatFormat::ChineseAndLetters, "5.68万"},
        {1e18, BigFloatFormat::ChineseAndLetters, "1.00ab"},
        {1234567, BigFloatFormat::Scientific, "1234567"},
        {12345678, BigFloatFormat::Scientific, "1.23e7"},
        {12.5, BigFloatFormat::Scientific, "12.50"},
        {1234, static_cast<BigFloatFormat>(7), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(c.value).ToString(c.format), c.text) << c.value;
    }
}

TEST(FormatFloat, LetterSuffixRunsPastZ) {
    // Letter pairs start at scale 15 and move on one letter for every three powers of ten. Scale
    // 90 is 25 steps further, hence "az", and 93 carries into "ba". Pairs end at 2040 with "zz",
    // and the next step has three letters.
    const std::pair<int, const char*> cases[] = {
        {15, "aa"}, {18, "ab"}, {90, "az"}, {93, "ba"}, {2040, "zz"}, {2043, "aba"},
    };
    for (const auto& [scale, suffix] : cases) {
        EXPECT_EQ(FormatFloat::LetterSuffix(scale), suffix) << scale;
        EXPECT_EQ(FormatFloat(1.0, scale).ToString(), std::string("1.00") + suffix) << scale;
    }
}

TEST(FormatFloat, NormalisesToOneDigitBeforeThePoint) {
    // The point moves four places, so 45600 becomes 4.56 and scale rises from 0 to 4. Below, 0.05
    // is multiplied by ten twice, and scale drops from 3 to 1.
    FormatFloat f(45600.0, 0);
    EXPECT_DOUBLE_EQ(f.num(), 4.56);
    EXPECT_EQ(f.scale(), 4);
    FormatFloat small(0.05, 3);  // 50: pulled up until the integer part is not 0
    EXPECT_DOUBLE_EQ(small.num(), 5);
    EXPECT_EQ(small.scale(), 1);
}

TEST(FormatFloat, ArithmeticKeepsTheValue) {
    EXPECT_TRUE(FormatFloat(1500) + FormatFloat(500) == FormatFloat(2000));
    EXPECT_TRUE(FormatFloat(1500) - FormatFloat(500) == FormatFloat(1000));
    EXPECT_TRUE(FormatFloat(300) * FormatFloat(20) == FormatFloat(6000));
    EXPECT_TRUE(FormatFloat(6000) / FormatFloat(20) == FormatFloat(300));
    EXPECT_TRUE(FormatFloat::Pow(FormatFloat(100), 3) == FormatFloat(1e6));
    EXPECT_TRUE(FormatFloat(10) < FormatFloat(1e5));
    EXPECT_TRUE(FormatFloat(1e5) > FormatFloat(10));
    EXPECT_TRUE(FormatFloat(10) != FormatFloat(11));
    // 1 is 20 powers of ten below 10^20: it counts as 0.
    FormatFloat big = FormatFloat(1.0, 20) + FormatFloat(1);
    EXPECT_DOUBLE_EQ(big.num(), 1);
    EXPECT_EQ(big.scale(), 20);
}

TEST(FormatFloat, ChangeScaleRefusesALargeDownShift) {
    FormatFloat f(1.0, 10);
    // A shift down by five is refused and leaves the number as it was, which the next step relies
    // on: going from 10 to 6 turns 1 into 10000.
    EXPECT_THROW(f.ChangeScale(5), std::logic_error);
    f.ChangeScale(6);
    EXPECT_DOUBLE_EQ(f.num(), 1e4);
    // Raising the scale by 24 leaves num at exactly 0, so the value is lost while the new scale
    // stays.
    f.ChangeScale(30);
    EXPECT_EQ(f.num(), 0);
    EXPECT_EQ(f.scale(), 30);
}
