/*
 * Checks the result screen of a draw against records written to the store beforehand: its texts
 * and sound, the highlighting of matched balls, and what its two buttons do to the saved lines.
 * Each test prepares the record, saves it with UpdateEntity and only then opens the screen, which
 * takes its content from that record. Effects are read back from the widgets, the audio and event
 * recorders, and a freshly loaded copy of the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LottoScreenFixture.h"
#include "minigames/lotto/screens/UIGetRewards.h"
#include "minigames/lotto/ui/LottoGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Game::Lotto::UIGetRewards;

constexpr const char* kPanel = "UIRoot/UIGetRewards/Panel/";

class GetRewards : public LottoTest::LottoScreenFixture {
protected:
    std::shared_ptr<UIGetRewards> OpenResult() {
        auto screen = Open<UIGetRewards>();
        EXPECT_TRUE(screen);
        return screen;
    }
    std::string TextOf(const std::string& part) {
        Scene::GameObject* o = Find(kPanel + part);
        // A missing object yields a marker text, so the comparison fails with a readable message
        // instead of dereferencing null.
        return o != nullptr ? o->GetComponent<::UI::Text>()->text() : "<missing>";
    }
    // Each ball of a row: "n+" highlighted, "n-" greyed out.
    static std::vector<std::string> Marks(const Game::Lotto::LottoGroup& row) {
        std::vector<std::string> marks;
        auto mark = [&marks](const Game::Lotto::LottoBall* ball) {
            // The image's raycast flag stands in for the look of the ball: a ball that takes no
            // raycasts counts as greyed. The colour ball is appended last, so it is the sixth mark
            // of a row.
            const bool greyed = !ball->gameObject().GetComponent<::UI::Image>()->raycastTarget();
            marks.push_back(std::to_string(ball->number()) + (greyed ? "-" : "+"));
        };
        for (const auto* ball : row.Balls.normals) {
            mark(ball);
        }
        mark(row.Balls.color);
        return marks;
    }
};

TEST_F(GetRewards, TitleTextAmountAndSoundFollowTheLinesAndTheWin) {
    struct Case {
        const char* name;
        int lines;
        float reward;
        bool success;
        const char* title;
        const char* des;
        const char* amount;
        const char* sound;
    };
    // The middle case separates the two inputs: having lines is enough to show Success, while
    // title, text, amount and sound depend on the reward. The escaped bytes are the UTF-8 form of
    // a full-width exclamation mark.
    const Case cases[] = {
        {"no lines", 0, 0.f, false, "Unfortunately", "You didn't win the prize.", "$0.00", "sound failed"},
        {"lines, no win", 2, 0.f, true, "Unfortunately", "You didn't win the prize.", "$0.00", "sound failed"},
        {"lines and a win", 1, 1234.5f, true, "fortunately", "Congratulation\xEF\xBC\x81You won the prize.",
         "$1,234.50", "sound Settlement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendingDraw({5, 40, 12, 3, 8}, 21);
        auto record = Record();
        record->UserLottos.assign(static_cast<size_t>(c.lines), Line({1, 2, 3, 4, 5}, 6));
        record->CurrentReward = c.reward;
        record->UpdateEntity();
        // Cleared right before opening, so the list compared below holds only what this opening
        // played.
        audio->calls.clear();
        auto screen = OpenResult();
        EXPECT_EQ(screen->Groups().size(), static_cast<size_t>(c.lines));
        EXPECT_EQ(Shown(std::string(kPanel) + "Success"), c.success);
        EXPECT_EQ(Shown(std::string(kPanel) + "Failed"), !c.success);
        EXPECT_EQ(TextOf("Title"), c.title);
        EXPECT_EQ(TextOf("Des"), c.des);
        EXPECT_EQ(TextOf("TxtRewards"), c.amount);
        EXPECT_EQ(audio->calls, std::vector<std::string>{c.sound});
        ui->CloseUI(screen->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(GetRewards, BallsMatchByPositionAndAShortStoredLineMatchesNoFurther) {
    PendingDraw({5, 40, 12, 3, 8}, 21);
    auto record = Record();
    record->UserLottos = {Line({5, 12, 40, 3, 59}, 21), Line({5}, 4)};
    record->UpdateEntity();
    auto screen = OpenResult();
    ASSERT_EQ(screen->Groups().size(), 2u);
    // Against the draw 5, 40, 12, 3, 8 the first line has 5 and 3 in the right places. Its 12 and
    // 40 were both drawn but stand swapped, so they stay grey, as does 59. In the second line the
    // four absent numbers show as -1 and never match, and colour 4 misses 21.
    EXPECT_EQ(Marks(*screen->Groups()[0]), (std::vector<std::string>{"5+", "12-", "40-", "3+", "59-", "21+"}));
    EXPECT_EQ(Marks(*screen->Groups()[1]), (std::vector<std::string>{"5+", "-1-", "-1-", "-1-", "-1-", "4-"}));
}

TEST_F(GetRewards, ClaimClearsTheLinesOkKeepsThemBothTellTheMainScreen) {
    for (const bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claim" : "OK");
        auto record = Record();
        // The record is rebuilt for each button, with indices that are not zero, so that a reset
        // by claiming can be told from a value that was never set.
        record->UserLottos = {Line({1, 2, 3, 4, 5}, 6), Line({7, 8, 9, 10, 11}, 12)};
        record->MainIndex = 1;
        record->PickIndex = 2;
        record->UpdateEntity();
        spy.Clear();
        auto screen = OpenResult();
        Click(std::string(kPanel) + (claim ? "BtnClaim" : "BtnOK"));
        EXPECT_EQ(ui->GetUI<UIGetRewards>(), nullptr);
        EXPECT_EQ(spy.Count("EventLottoNumbers"), 1);
        // Reading through a new entity manager shows that the change was saved, not merely made on
        // the object the screen holds.
        auto stored = StoredLotto();
        EXPECT_EQ(stored->UserLottos.size(), claim ? 0u : 2u);
        EXPECT_EQ(stored->MainIndex, claim ? 0 : 1);
        EXPECT_EQ(stored->PickIndex, claim ? 0 : 2);
    }
}

}  // namespace
