/*
 * Pins the fixed numbers and texts behind the board, tiles, scores and shop lists. Most tests run
 * a table of inputs through static functions, with edge cases such as negative grades, empty
 * labels and huge scores. The colour draw also installs a seeded generator in the shared cosmetic
 * slot, so its results repeat from run to run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/consts/GameConst.h"
#include "game/consts/StageConst.h"
#include "game/consts/Utils.h"
#include "platform/core/Random.h"

namespace {

void ExpectNear(Core::Vector3 actual, Core::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Exact comparison, alpha included. The text has to be a valid colour, as the parse result is
// dereferenced directly.
bool SameColor(const Core::Color& a, const char* hex) {
    const Core::Color b = *Core::Color::Parse(hex);
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(StageConst, PlacesCellsOnTheBoard) {
    ExpectNear(Game::StageConst::GetPosition(0, 0), {0.9f, -0.6f, 10.f});
    // Cells are 1.8 apart on both axes: x = 0.9 + 4 * 1.8 = 8.1 and y = -0.6 + 6 * 1.8 = 10.2.
    ExpectNear(Game::StageConst::GetPosition(4, 6), {8.1f, 10.2f, 10.f});
    ExpectNear(Game::StageConst::GetPosition(Core::Vector2Int{4, 6}), {8.1f, 10.2f, 10.f});
}

TEST(StageConst, DrawsARandomEffectColourFromItsList) {
    Core::Randoms::SetCosmetic(std::make_shared<Core::Random>(7));
    for (int i = 0; i < 50; ++i) {
        const Core::Color c = Game::StageConst::ConvertNodeRandomColor();
        bool listed = false;
        for (const char* hex : Game::StageConst::Colors) {
            listed = listed || SameColor(c, hex);
        }
        EXPECT_TRUE(listed);
    }
}

TEST(Utils, ColoursTilesByGradeModuloTen) {
    struct Case {
        int grade;
        const char* hex;
    };
    // 11 takes the colour of 1. Negative grades keep a negative remainder in C++: -10 gives 0 and
    // its colour, while -3 and -11 give -3 and -1 and end at the colour that 9 has.
    const Case cases[] = {{0, "#fecd6e"},  {10, "#fecd6e"},  {11, "#e58a8a"}, {9, "#f4727e"},
                          {-3, "#f4727e"}, {-10, "#fecd6e"}, {-11, "#f4727e"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(SameColor(Game::Utils::ConvertNodeColor(c.grade), c.hex)) << c.grade;
        EXPECT_TRUE(SameColor(Game::Utils::ConvertLevelColor(c.grade), c.hex)) << c.grade;
    }
}

TEST(Utils, PicksTheTileBackgroundByTens) {
    for (int p = 0; p <= 29; ++p) {
        // True for 0 to 9 and 20 to 29, false for 10 to 19, so the changes fall at 10 and 20.
        EXPECT_EQ(Game::Utils::ConvertNodeType(p), p < 10 || p >= 20) << p;
    }
}

TEST(Utils, LabelsAGradeWithItsPowerOfTwo) {
    struct Case {
        int grade;
        const char* label;
    };
    const Case cases[] = {{0, "1"}, {1, "2"}, {7, "128"}, {11, "2048"}, {20, "1048576"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::Utils::ConvertNodeString(c.grade), c.label);
    }
}

TEST(Utils, SizesLabelsByLength) {
    struct Case {
        const char* label;
        int node;
        int preview;
    };
    // Lengths one to five have a size of their own. The empty label and the six-character one fall
    // back to 6 in both functions, although the other preview sizes run from 35 to 70.
    const Case cases[] = {{"", 6, 6},      {"2", 10, 70},    {"16", 8, 55},   {"128", 6, 50},
                          {"2048", 5, 40}, {"16384", 4, 35}, {"131072", 6, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::Utils::ConvertNodeFontSize(c.label), c.node) << '"' << c.label << '"';
        EXPECT_EQ(Game::Utils::ConvertPreviewFontSize(c.label), c.preview) << '"' << c.label << '"';
    }
}

TEST(Utils, AbbreviatesScores) {
    struct Case {
        double score;
        const char* text;
    };
    // Below 1000 the number stays plain; from there it is divided by a power of 1000 and shown
    // with two decimals, so 1234567890 becomes 1.23G. 12.345 comes out as 12.34, not 12.35, and a
    // negative score gives the same digits with a sign.
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1.00K"},
                          {12345, "12.34K"},
                          {1000000, "1.00M"},
                          {1234567, "1.23M"},
                          {1234567890, "1.23G"},
                          {-12345, "-12.34K"},
                          // Past the last suffix there is no short form.
                          {1e300, nullptr}};
    for (const Case& c : cases) {
        const std::string text = Game::Utils::ConvertScoreString(c.score);
        if (c.text) {
            EXPECT_EQ(text, c.text) << c.score;
        } else {
            // 1e300 written in full has 301 digits, so the length alone shows that no suffix was
            // used.
            EXPECT_GT(text.size(), 300u);
        }
    }
    EXPECT_EQ(Game::Utils::G[7], "B");
    EXPECT_EQ(Game::Utils::G[8], "a");
    // Single letters fill indexes 8 to 33, a to z. The pairs follow: aa at 34, ba at 34 + 26 = 60,
    // and bz at 60 + 25 = 85.
    EXPECT_EQ(Game::Utils::G[34], "aa");
    EXPECT_EQ(Game::Utils::G[85], "bz");
}

TEST(GameConst, LaysOutTheUnusedBoard) {
    EXPECT_NEAR(Game::GameConst::Board_Size().x, 8.2f, 1e-5f);
    EXPECT_NEAR(Game::GameConst::Board_Size().y, 8.2f, 1e-5f);
    EXPECT_NEAR(Game::GameConst::Pos_BoardCenter().x, 3.3f, 1e-5f);
    EXPECT_NEAR(Game::GameConst::Pos_BoardCenter().y, -3.3f, 1e-5f);
}

TEST(GameConst, HoldsTheTaskRewardItems) {
    struct Case {
        const VexaNS::VexaItem& item;
        const char* name;
        float value;
    };
    const Case cases[] = {{Game::GameConst::VexaItem_TaskReward1000, "VexaItemNameTaskReward1", 1000},
                          {Game::GameConst::VexaItem_TaskReward5000, "VexaItemNameTaskReward2", 5000}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.currency, "PayPal");
        EXPECT_EQ(c.item.name, c.name);
        EXPECT_EQ(c.item.value, c.value);
        // Stops the test before conditions[0] is read from a vector that may be empty.
        ASSERT_EQ(c.item.conditions.size(), 1u);
        EXPECT_EQ(c.item.conditions[0].name, "show_ad_number");
        EXPECT_EQ(c.item.conditions[0].value, 30);
        EXPECT_FALSE(c.item.conditions[0].textId.has_value());
        EXPECT_EQ(c.item.conditions[0].op, "");
    }
    EXPECT_THAT(Game::GameConst::CustomVexaItemNames.at("PayPal"),
                ::testing::ElementsAre("AllAmount", "VexaItemNameTaskReward1", "VexaItemNameTaskReward2"));
    EXPECT_THAT(Game::GameConst::CustomVexaItemNames.at("Amazon"), ::testing::ElementsAre("AllAmount"));
}

TEST(GameConst, ShopListsWithoutAnOpenRedeemSdkHoldOnlyTheGamesOwnItems) {
    const auto& pp = Game::GameConst::GetShopPPMayShowItems();
    ASSERT_EQ(pp.size(), 3u);
    EXPECT_EQ(pp[0].name, "AllAmount");
    EXPECT_EQ(pp[0].value, 0);
    EXPECT_TRUE(pp[0].conditions.empty());
    EXPECT_EQ(pp[1].name, "VexaItemNameTaskReward1");
    EXPECT_EQ(pp[2].name, "VexaItemNameTaskReward2");
    const auto& am = Game::GameConst::GetShopAMMayShowItems();
    ASSERT_EQ(am.size(), 1u);
    EXPECT_EQ(am[0].currency, "Amazon");
    EXPECT_TRUE(Game::GameConst::GetShopPPMustShowItems().empty());
    EXPECT_TRUE(Game::GameConst::GetShopAMMustShowItems().empty());
    // The amount passed in becomes the item's value, whereas the listed AllAmount entry above
    // carries 0.
    const VexaNS::VexaItem all = Game::GameConst::CreateRedeemAllItemInfo("PayPal", 12.5f);
    EXPECT_EQ(all.name, "AllAmount");
    EXPECT_EQ(all.value, 12.5f);
}

}  // namespace
