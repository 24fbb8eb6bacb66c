// The list shuffle utility and the array concatenation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/util/ArrayEx.h"

namespace {

using Norvik::Extra::Utils::ArrayEx;

TEST(ArrayEx, RandomArrayTakesDistinctEntriesAndLeavesTheSourceAlone) {
    const std::vector<int> source{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        int count;
        size_t size;
    };
    // The count is held between 1 and the size of the source: -3 draws one entry, 25 draws ten.
    const Case cases[] = {{5, 5}, {0, 1}, {-3, 1}, {10, 10}, {25, 10}};
    Core::Random random(7);
    for (const Case& c : cases) {
        std::vector<int> drawn = ArrayEx::RandomArray(source, c.count, random);
        EXPECT_EQ(drawn.size(), c.size) << c.count;
        // The source has no repeats, so a smaller set would mean that an entry was drawn twice.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size()) << c.count;
        EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int v) { return v >= 0 && v < 10; }));
    }
    EXPECT_EQ(source, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // With nothing to draw from, the minimum of one does not apply.
    EXPECT_TRUE(ArrayEx::RandomArray(std::vector<int>{}, 3, random).empty());
    // Every entry can come first: the draw covers the whole array.
    std::set<int> firsts;
    // Ten values over 200 draws come first about 20 times each, so a missing one points to a draw
    // that skips part of the array.
    for (int i = 0; i < 200; ++i) {
        firsts.insert(ArrayEx::RandomArray(source, 1, random)[0]);
    }
    EXPECT_EQ(firsts.size(), source.size());
}

TEST(ArrayEx, ConcatKeepsOrder) {
    // The empty array in the middle adds nothing and leaves the order as it is.
    EXPECT_EQ(ArrayEx::Concat(std::vector<int>{1, 2}, std::vector<int>{}, std::vector<int>{3}),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayEx::Concat(std::vector<int>{4}), std::vector<int>{4});
}

}  // namespace
