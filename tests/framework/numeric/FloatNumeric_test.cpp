/*
 * Checks a number computed from a base and four kinds of modifier, and a health counter held
 * between 0 and its maximum. Modifiers are registered by address, and Value follows each change.
 */
#include "framework/numeric/FloatNumeric.h"

#include <gtest/gtest.h>

#include "framework/numeric/HealthPoint.h"

using namespace Casual::Numeric;

TEST(FloatNumeric, StacksTheFourKindsInOrder) {
    FloatNumeric n;
    FloatModifier add{20}, pct{50}, finalAdd{10}, finalPct{10};
    n.AddAddModifier(&add);
    n.AddPctAddModifier(&pct);
    n.AddFinalAddModifier(&finalAdd);
    n.AddFinalPctAddModifier(&finalPct);
    EXPECT_FLOAT_EQ(n.SetBase(100), 100);
    EXPECT_FLOAT_EQ(n.Value, 209);  // ((100 + 20) * 150 / 100 + 10) * 110 / 100

    FloatModifier stranger{99};
    // This modifier was never added, so removing it leaves the sum at 20.
    n.RemoveAddModifier(&stranger);
    EXPECT_FLOAT_EQ(n.add, 20);
    n.RemovePctAddModifier(&pct);
    EXPECT_FLOAT_EQ(n.Value, (120 + 10) * 1.1f);
}

TEST(HealthPoint, StaysWithinItsBounds) {
    HealthPoint hp;
    hp.SetMaxValue(10);
    hp.Value = 3;
    hp.Minus(5);
    EXPECT_EQ(hp.Value, 0);
    hp.Add(20);
    EXPECT_EQ(hp.Value, 10);
    EXPECT_TRUE(hp.IsFull());
    // 55% of 10 is 5.5, and the fraction is dropped.
    EXPECT_EQ(hp.PercentHealth(0.55f), 5);
    hp.Value = 4;
    EXPECT_FLOAT_EQ(hp.Percent(), 0.4f);
    HealthPoint empty;
    EXPECT_EQ(empty.Percent(), 0.f);  // no division by a zero maximum
}
