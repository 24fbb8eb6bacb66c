/*
 * Checks, case by case, how a screen's size is classified against a 16:9 reference and which row
 * count and top offset follow from it. All the results come from one static call, so no fixture or
 * loop is needed.
 */
#include <gtest/gtest.h>

#include "game/view/AdapScreenHelper.h"

namespace {

using Game::AdapScreenHelper;
using Game::ScreenType;

struct ScreenCase {
    int width;
    int height;
    ScreenType type;
    int rows;
    float topMoveY;
};

// The ratio is height over width. 1785 / 1000 = 1.785 is about 0.007 above 1.778, so the type
// stays the reference. 1.770 is as close from below, yet its rows fall to 6: the tolerance applies
// to the type and not to the row count.
TEST(AdapScreenHelper, ClassifiesScreensAndChoosesRows) {
    constexpr ScreenCase kCases[] = {
        {1080, 1920, ScreenType::ERefrence, 7, 0},      // 16:9
        {1080, 2160, ScreenType::EMoreHeight, 8, 0},    // exactly 2:1 keeps the top offset at 0
        {1080, 1440, ScreenType::EMoreWidth, 5, 0},     // 4:3, clamped up to 5
        {1200, 1920, ScreenType::EMoreWidth, 5, 0},     // 16:10
        {1000, 1700, ScreenType::EMoreWidth, 6, 0},     // 1.7
        {1000, 1850, ScreenType::EMoreHeight, 7, 0},    // 1.85
        {1000, 1785, ScreenType::ERefrence, 7, 0},      // within 0.01 of 16:9
        {1000, 1770, ScreenType::ERefrence, 6, 0},      // within 0.01 below 16:9: the rows still drop
        {1080, 2520, ScreenType::EMoreHeight, 8, -70},  // 21:9, clamped down to 8
        {1080, 2161, ScreenType::EMoreHeight, 8, -70},  // just taller than 2:1
    };
    for (const ScreenCase& c : kCases) {
        const AdapScreenHelper::Classification got = AdapScreenHelper::Classify(c.width, c.height);
        EXPECT_EQ(got.ScreenType, c.type) << c.width << "x" << c.height;
        EXPECT_EQ(got.Row, c.rows) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(got.TopMove.x, 0) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(got.TopMove.y, c.topMoveY) << c.width << "x" << c.height;
    }
}

}  // namespace
