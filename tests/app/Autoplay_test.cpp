#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include "app/BoardView.h"

namespace Host {
namespace {

using Core::Vector2Int;

// A small board of grades with the game's rule reduced to what the search depends on: equal grades,
// eight neighbours, no cell twice (the search itself keeps cells apart).
ConnectRule EqualGrades(std::vector<std::vector<int>> rowsFromBottom, int* calls = nullptr) {
    return [rows = std::move(rowsFromBottom), calls](std::span<const Vector2Int> chain, Vector2Int end) {
        if (calls != nullptr) {
            ++*calls;
        }
        const auto grade = [&](Vector2Int c) { return rows[c.y][c.x]; };
        const Vector2Int last = chain.back();
        const bool neighbour = std::abs(last.x - end.x) <= 1 && std::abs(last.y - end.y) <= 1;
        return neighbour && grade(end) == grade(chain.front());
    };
}

TEST(Autoplay, FindsTheLongestAdmittedChain) {
    // 1 1 3
    // 2 1 3
    // 2 4 3   (bottom row)
    const auto rule = EqualGrades({{2, 4, 3}, {2, 1, 3}, {1, 1, 3}});
    const auto chain = FindChain(3, 3, rule);
    ASSERT_EQ(chain.size(), 3u);
    // The 3s and the 1s both make three; the 3s start first in scan order, so they win the tie.
    EXPECT_EQ(chain.front(), (Vector2Int{2, 0}));
    for (size_t i = 1; i < chain.size(); ++i) {
        EXPECT_LE(std::abs(chain[i].x - chain[i - 1].x), 1);
        EXPECT_LE(std::abs(chain[i].y - chain[i - 1].y), 1);
    }
}

TEST(Autoplay, NoChainWhenNothingConnects) {
    EXPECT_TRUE(FindChain(2, 2, EqualGrades({{1, 2}, {3, 4}})).empty());
    EXPECT_TRUE(FindChain(0, 0, EqualGrades({})).empty());
}

TEST(Autoplay, SearchStopsAtItsBudgetWithTheBestSoFar) {
    std::vector<std::vector<int>> same(8, std::vector<int>(5, 1));  // every path connects: huge tree
    int calls = 0;
    const auto chain = FindChain(5, 8, EqualGrades(same, &calls), 500);
    EXPECT_LE(calls, 500);
    EXPECT_GE(chain.size(), 2u);
}

TEST(Autoplay, ButtonsOfOpenScreens) {
    struct Case {
        const char* screen;
        std::vector<std::string> buttons;
        std::optional<std::string> pressed;
        int presses = 0;
    };
    const std::vector<std::string> rate{"Star1", "Star2", "Star3", "Star4", "Star5", "m_BtnSubmit"};
    const Case cases[] = {
        {"UIVexaCollectPP.prefab", {"m_BtnNoThanks", "m_BtnCollect"}, "m_BtnCollect"},
        {"UIVexaCollectAM.prefab", {"m_BtnNoThanks", "m_BtnClaim"}, "m_BtnClaim"},
        {"UIVexaCollectPP.prefab", {"m_BtnNoThanks"}, "m_BtnNoThanks"},
        {"SettingUI.prefab", {"m_BtnMusic", "m_BtnClose"}, "m_BtnClose"},
        // The rating prompt takes a star before its submit, or it stays open.
        {"UIRate", rate, "Star5", 0},
        {"UIRate", rate, "m_BtnSubmit", 1},
        {"UIRate", {"m_BtnSubmit"}, std::nullopt, 0},
        {"UIVexaPPCashout", {"m_BtnRebind", "m_BtnCashout", "m_BtnReturn"}, "m_BtnReturn"},
        {"UIVexaAMWalletPre", {"m_BtnAccount", "m_BtnReturn"}, "m_BtnReturn"},
        {"UIVexaPPAccount", {"m_BtnSure", "m_BtnClose"}, "m_BtnClose"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseButton(c.screen, c.buttons, c.presses), c.pressed) << c.screen << " " << c.presses;
    }
}

TEST(BoardView, GridTopRowFirstWithBalls) {
    BoardSnapshot b;
    b.rows = 2;
    b.cells = {{1, 0}, {2, 1}, {0, 0}, {11, 0}, {3, 2},   // y = 0
               {5, 0}, {1, 0}, {1, 0}, {2, 0},  {4, 0}};  // y = 1
    b.score = 52;
    b.payPal = 1.25f;
    b.amazon = 0;
    EXPECT_EQ(RenderBoard(b, 3),
              "move 3  score 52  PayPal 1.25  Amazon 0.00\n"
              "   32     2     2     4    16\n"
              "    2     4P    .  2048     8A\n");
}

}  // namespace
}  // namespace Host
