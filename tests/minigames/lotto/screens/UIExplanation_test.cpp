/*
 * Checks the paged rules screen by swiping its scroll view, letting simulated time run, and
 * comparing three views of the same state: the page index, the x position of the strip and the
 * marked dot. A swipe changes the index and starts a slide, and the strip rests at minus the index
 * times the page width once the slide ends. Other tests interrupt a slide with a second swipe or
 * by closing, and open the screen from the two lottery screens that link to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LottoScreenFixture.h"
#include "minigames/lotto/screens/UIExplanation.h"
#include "minigames/lotto/screens/UIPickNumbers.h"
#include "minigames/lotto/screens/UIVexaLotto.h"

namespace {

using Game::Lotto::UIExplanation;

constexpr const char* kPanel = "UIRoot/UIExplanation/Panel/";
constexpr float kPage = UIExplanation::kPageWidth;

class Rules : public LottoTest::LottoScreenFixture {
protected:
    float StripX() { return Find(std::string(kPanel) + "ScrollView/Content")->transform().localPosition().x; }
    // The pages whose dot is marked.
    std::vector<int> MarkedDots() {
        // Collecting every marked dot, instead of stopping at the first, makes a comparison with a
        // one-element list fail both when no dot is lit and when the old one stays lit beside the
        // new.
        std::vector<int> marked;
        for (int i = 0; i < 3; ++i) {
            if (Shown(std::string(kPanel) + "Pages/Dot" + std::to_string(i) + "/On")) {
                marked.push_back(i);
            }
        }
        return marked;
    }
    // The rules a third of the way into a forward slide.
    std::shared_ptr<UIExplanation> OpenMidSlide() {
        // A failed opening returns null, which the callers assert on before they ask for Sliding.
        // The swipe of -100 is well past the 5 pixel limit, and 100 ms leaves 200 ms of the slide
        // to run.
        auto screen = Open<UIExplanation>();
        if (screen) {
            Swipe(std::string(kPanel) + "ScrollView", -100);
            loop.Advance(100);
        }
        return screen;
    }
    void SwipePages(float dx) {
        Swipe(std::string(kPanel) + "ScrollView", dx);
        loop.Advance(400);  // past the 0.3 s slide
    }
};

TEST_F(Rules, SwipesMoveOnePageAndStopAtTheEnds) {
    auto screen = Open<UIExplanation>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(MarkedDots(), std::vector<int>{0});
    struct Step {
        float dx;  // the pointer's way from where the drag began; left is forward
        int page;
        float x;
    };
    // The steps build on each other: each starts on the page where the one before ended. -6 and
    // -300 both move a single page, so the length of a swipe counts only against the 5 pixel
    // limit.
    const Step steps[] = {
        {5, 0, 0},  // 5 pixels or less is no swipe
        {-5, 0, 0},
        {-6, 1, -kPage},  // forward
        {-300, 2, -2 * kPage},
        {-300, 2, -2 * kPage},  // forward on the last page stays
        {6, 1, -kPage},         // back
        {300, 0, 0},
        {300, 0, 0},  // back on the first page stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dx);
        SwipePages(s.dx);
        EXPECT_EQ(screen->Index(), s.page);
        EXPECT_NEAR(StripX(), s.x, 1e-3);
        EXPECT_EQ(MarkedDots(), std::vector<int>{s.page});
        EXPECT_FALSE(screen->Sliding());
    }
}

TEST_F(Rules, ASwipeDuringASlideIsIgnored) {
    auto screen = OpenMidSlide();
    ASSERT_TRUE(screen && screen->Sliding());
    Swipe(std::string(kPanel) + "ScrollView", -100);
    // This outlasts the 200 ms left of the first slide. Had the second swipe counted as well, the
    // index would be 2.
    loop.Advance(400);
    EXPECT_EQ(screen->Index(), 1);
    EXPECT_NEAR(StripX(), -kPage, 1e-3);
    EXPECT_EQ(MarkedDots(), std::vector<int>{1});
}

TEST_F(Rules, ATapOnThePagesDoesNotTurnThem) {
    auto screen = Open<UIExplanation>();
    ASSERT_TRUE(screen);
    Click(std::string(kPanel) + "ScrollView");
    loop.Advance(400);
    EXPECT_EQ(screen->Index(), 0);
    EXPECT_FLOAT_EQ(StripX(), 0.f);
}

TEST_F(Rules, ClosingDuringASlideEndsIt) {
    auto screen = OpenMidSlide();
    ASSERT_TRUE(screen && screen->Sliding());
    Click(std::string(kPanel) + "Return");
    // The slide had 200 ms to go, so it would have finished within this time if closing had not
    // ended it.
    loop.Advance(400);
    EXPECT_EQ(ui->GetUI<UIExplanation>(), nullptr);
    // Held past its page: the slide did not come back to a screen that is gone.
    EXPECT_TRUE(screen->Sliding());
}

TEST_F(Rules, OpensFromTheLotteryScreens) {
    struct Case {
        std::string name;
        std::string button;
    };
    const Case cases[] = {
        {"main screen", "UIRoot/UIVexaLotto/Panel/BtnExplain"},
        {"picking screen", "UIRoot/UIPickNumbers/Panel/BtnInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == "main screen") {
            ASSERT_TRUE(Open<Game::Lotto::UIVexaLotto>());
        } else {
            ASSERT_TRUE(Open<Game::Lotto::UIPickNumbers>());
        }
        Click(c.button);
        loop.RunFrames(2);
        auto rules = ui->GetUI<UIExplanation>();
        ASSERT_TRUE(rules);
        Click(std::string(kPanel) + "Return");
        EXPECT_EQ(ui->GetUI<UIExplanation>(), nullptr);
        // Closing whatever is still open, the launching screen included, lets the next case start
        // without pages left from this one.
        for (int id : ui->PageIds()) {
            ui->CloseUI(id, {});
        }
        loop.RunFrames(2);
    }
}

}  // namespace
