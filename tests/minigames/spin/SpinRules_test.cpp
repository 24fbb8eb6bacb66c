/*
 * Checks the spin game's scoring rules as plain function calls, with no screen, clock or random
 * source. Five kinds are parsed into combinations and per-kind counts, and both are scored against
 * a wheel position. Further tests cover the ticket thresholds and the daily free start. The
 * expected values are literals, so a change to a score, a threshold or the order of a result shows
 * up here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "minigames/spin/SpinRules.h"

namespace {

using Game::SpinRules;
using E = SpinRules::EInsideType;

// Chains the two steps as a caller must: CalcScore takes the combinations and counts that
// ParseGraphicsResults produced from the same deal.
int32_t ScoreOf(int32_t wheel, const std::array<int32_t, 5>& kinds) {
    const SpinRules::Parsed p = SpinRules::ParseGraphicsResults(kinds);
    return SpinRules::CalcScore(wheel, p.combinations, p.counts);
}

TEST(SpinRules, ScoresDealsAgainstTheWheel) {
    struct Case {
        int32_t wheel;
        std::array<int32_t, 5> kinds;
        int32_t score;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}, 420},  // 1*50 + 2*20 + 10*30 + 5*2*3
        {2, {3, 3, 3, 3, 1}, 323},  // 2*30 + 10*20 + 4*5*3 + 1*1*3
        {0, {0, 1, 2, 3, 3}, 57},   // one pair: kinds alone
        {1, {3, 3, 3, 3, 3}, 820},
        {9, {3, 3, 3, 3, 3}, 820},
        {11, {5, 4, 3, 2, 1}, 1 * 10 + (10 + 5 + 2 + 1 + 10) * 3},  // all different: slot 6 faces sector 7
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreOf(c.wheel, c.kinds), c.score) << "wheel " << c.wheel;
    }
}

TEST(SpinRules, NoDealScoresAbove820) {
    int32_t best = 0;
    for (int32_t wheel = 0; wheel < SpinRules::SectorCount; ++wheel) {
        for (int32_t n = 0; n < 6 * 6 * 6 * 6 * 6; ++n) {
            std::array<int32_t, 5> kinds{};
            // Reads n as a five-digit base-6 number, lowest digit first, so each n is a different
            // deal: n = 8 gives {2, 1, 0, 0, 0}.
            for (int32_t i = 0, v = n; i < 5; ++i, v /= 6) {
                kinds[i] = v % 6;
            }
            best = std::max(best, ScoreOf(wheel, kinds));
        }
    }
    // Equality also shows that the bound is reached, for example by five 3s on wheel 1.
    EXPECT_EQ(best, 820);
}

TEST(SpinRules, ParsesEveryLineOfTheCombinationTable) {
    struct Case {
        const char* line;
        std::array<int32_t, 5> kinds;
        std::vector<E> combinations;
    };
    // The lists are compared in order, not as sets: five alike gives EThree before EFour, four
    // alike the reverse.
    const Case cases[] = {
        {"5 alike", {2, 2, 2, 2, 2}, {E::EAllSame, E::EThree, E::EFour}},
        {"4 + 1", {1, 1, 4, 1, 1}, {E::EFour, E::EThree}},
        {"1 + 4, first-seen once", {4, 1, 1, 1, 1}, {E::EFour, E::EThree}},
        {"3 + 2", {0, 5, 0, 5, 0}, {E::EThreeTwo, E::EThree, E::ETwoTwo}},
        {"2 + 3", {5, 0, 0, 5, 0}, {E::EThreeTwo, E::EThree, E::ETwoTwo}},
        {"2 + 2 + 1, first-seen pair", {1, 1, 2, 2, 3}, {E::ETwoTwo}},
        {"1 + 2 + 2, second-seen pair", {3, 1, 1, 2, 2}, {E::ETwoTwo}},
        {"1 + 1 + 3", {3, 1, 2, 2, 2}, {E::EThree}},
        {"one pair", {0, 1, 2, 3, 3}, {}},
        {"all different", {0, 1, 2, 3, 4}, {E::EAllDiff}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinRules::ParseGraphicsResults(c.kinds).combinations, c.combinations) << c.line;
    }
}

TEST(SpinRules, CountsKindsInOrderOfFirstAppearance) {
    const std::array<int32_t, 5> kinds{4, 1, 4, 0, 1};
    const SpinRules::KindCounts counts{{4, 2}, {1, 2}, {0, 1}};
    EXPECT_EQ(SpinRules::ParseGraphicsResults(kinds).counts, counts);
}

TEST(SpinRules, TotalBuysTheFirstThresholdItIsStrictlyAbove) {
    struct Case {
        int32_t total;
        std::optional<int32_t> tickets;
    };
    // A total equal to a threshold falls to the next one: 4000 buys 30, not 50. At 1200 or less
    // the result is empty rather than zero.
    const Case cases[] = {
        {4001, 50}, {4000, 30}, {3601, 30}, {3600, 18}, {3201, 18}, {2601, 10},
        {1801, 5},  {1201, 2},  {1200, std::nullopt}, {0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinRules::RewardFor(c.total), c.tickets) << c.total;
    }
}

TEST(SpinRules, FreeStartOncePerUtcDay) {
    constexpr int64_t kDay = 86400;
    EXPECT_TRUE(SpinRules::IsStartFree(0, 20000 * kDay));  // never started
    // 86389 seconds apart yet still not free, because the calendar day decides, not the time
    // elapsed.
    EXPECT_FALSE(SpinRules::IsStartFree(20000 * kDay + 10, 20000 * kDay + kDay - 1));
    // A start just before UTC midnight leaves the next one free.
    EXPECT_TRUE(SpinRules::IsStartFree(20000 * kDay + kDay - 1, 20001 * kDay));
}

}  // namespace
