/*
 * Drives the number-picking screen through simulated clicks and checks both what it shows and what
 * it leaves in the stored lotto record. The fixture opens the screen with args that say how the
 * line is paid for, then presses the grid balls, the picked balls or the quick-pick button. Tests
 * that depend on earlier state write the record first and open the screen afterwards. The last
 * three tests cover the tap-through guide, which the stored TutorialID switches on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LottoScreenFixture.h"
#include "minigames/lotto/screens/UIPickNumbers.h"
#include "platform/ui/Text.h"

namespace {

using Game::Lotto::UIPickNumbers;

constexpr const char* kPanel = "UIRoot/UIPickNumbers/Panel/";

class PickNumbers : public LottoTest::LottoScreenFixture {
protected:
    std::shared_ptr<UIPickNumbers> OpenPick(Norvik::Extra::UI::Args args) {
        ui->OpenUI<UIPickNumbers>(args);
        loop.RunFrames(2);
        auto screen = ui->GetUI<UIPickNumbers>();
        EXPECT_TRUE(screen);
        return screen;
    }
    void Normal(int n) { Click(std::string(kPanel) + "Center/NormalContent/Ball" + std::to_string(n)); }
    void Colour(int n) { Click(std::string(kPanel) + "Center/ColorContent/Ball" + std::to_string(n)); }
    // A missing object gives "<missing>", so the comparison fails with a readable message instead
    // of a null dereference.
    std::string TextOf(const std::string& part) {
        Scene::GameObject* o = Find(kPanel + part);
        return o != nullptr ? o->GetComponent<::UI::Text>()->text() : "<missing>";
    }
    // Center carries both pages: x 0 shows the normal numbers, x -1080 the colour numbers.
    float CenterX() { return Find(std::string(kPanel) + "Center")->transform().localPosition().x; }
};

TEST_F(PickNumbers, FiveNormalNumbersThenTheColourPageEachNumberOnce) {
    auto screen = OpenPick({int32_t{0}});
    EXPECT_EQ(TextOf("TxtPick"), "Pick 5 Numbers");
    // The second 12 is ignored rather than stored twice or toggled off, so five clicks give four
    // numbers and the last slot stays -1.
    for (int n : {0, 12, 12, 40, 3}) {
        Normal(n);
    }
    EXPECT_EQ(screen->Line().NormalBalls, (std::vector<int32_t>{0, 12, 40, 3, -1}));
    EXPECT_EQ(CenterX(), 0.f);
    // The fifth number completes the normal set and starts the slide; the position is read after
    // the clock has moved 300 on.
    Normal(59);
    loop.Advance(300);
    EXPECT_EQ(CenterX(), -1080.f);
    EXPECT_EQ(TextOf("TxtPick"), "Pick 1 Lucky Number");
    Normal(7);  // a sixth pick changes nothing
    EXPECT_EQ(screen->Line().NormalBalls, (std::vector<int32_t>{0, 12, 40, 3, 59}));
    EXPECT_EQ(TextOf("BtnQuickPick/TxtQuickPick"), "Quick Pick");
    Colour(0);
    EXPECT_TRUE(screen->ReadySubmit());
    EXPECT_EQ(TextOf("BtnQuickPick/TxtQuickPick"), "Submit");
    EXPECT_EQ(TextOf("SelectNumber/Balls/ColorBall/Number"), "0");

    // Dropping a picked number goes back to the normal page with the cancel sound.
    audio->calls.clear();
    // Slot 1 is emptied in place: 12 becomes -1 and the other four numbers keep their slots.
    Click(std::string(kPanel) + "SelectNumber/Balls/Ball1");
    loop.Advance(300);
    EXPECT_EQ(screen->Line().NormalBalls, (std::vector<int32_t>{0, -1, 40, 3, 59}));
    EXPECT_FALSE(screen->ReadySubmit());
    EXPECT_EQ(CenterX(), 0.f);
    EXPECT_EQ(audio->calls, std::vector<std::string>{"sound CancelSelection"});
}

TEST_F(PickNumbers, DroppingTheColourBallWithoutOneStillSlidesAndSounds) {
    auto screen = OpenPick({int32_t{0}});
    Click(std::string(kPanel) + "SelectNumber/Balls/ColorBall");
    loop.Advance(300);
    EXPECT_EQ(CenterX(), -1080.f);
    EXPECT_EQ(audio->calls, std::vector<std::string>{"sound CancelSelection"});
    EXPECT_EQ(screen->Line().ColorBall, -1);
}

TEST_F(PickNumbers, QuickPickFillsARandomLineAndTheSecondPressSubmits) {
    struct Case {
        const char* name;
        // A second arg of false means a cash bet; true, or no second arg, means the line was paid
        // by an ad.
        Norvik::Extra::UI::Args args;
        bool firstUsedBefore;
        float paypalAfter;
        bool firstUsedAfter;
    };
    const Case cases[] = {
        {"first cash bet is free", {int32_t{0}, false}, false, 5.f, true},
        {"later cash bet costs 2", {int32_t{0}, false}, true, 3.f, true},
        {"ad-paid line", {int32_t{0}}, false, 5.f, false},
        {"ad-paid line, told so", {int32_t{0}, true}, true, 5.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = Record();
        // One line is already stored, so the submitted one must land at index 1, become the main
        // line and move PickIndex from 1 to 2.
        record->UserLottos = {Line({1, 2, 3, 4, 5}, 6)};
        record->PickIndex = 1;
        record->IsFirstLotto = c.firstUsedBefore;
        record->UpdateEntity();
        fx->balances["PayPal"] = 5.f;
        spy.Clear();
        auto screen = OpenPick(c.args);
        // This 9 is absent from the result below: a quick pick replaces a partly filled line
        // instead of completing it.
        Normal(9);
        // Colour 17, then five slots of the shrinking pool: 59, 1, 30, 30 again (it now holds 2), 58.
        random->PushInt(17).PushInt(59).PushInt(1).PushInt(30).PushInt(30).PushInt(58);
        // The chosen entry trades places with the next front entry of the pool. The third draw
        // takes 30 and leaves 2 in slot 30, so the fourth draw, again slot 30, yields 2.
        Click(std::string(kPanel) + "BtnQuickPick");
        EXPECT_EQ(screen->Line().NormalBalls, (std::vector<int32_t>{59, 1, 30, 2, 58}));
        EXPECT_EQ(screen->Line().ColorBall, 17);
        EXPECT_EQ(screen->Line().Multi, 1);
        EXPECT_EQ(TextOf("BtnQuickPick/TxtQuickPick"), "Submit");

        Click(std::string(kPanel) + "BtnQuickPick");
        EXPECT_EQ(ui->GetUI<UIPickNumbers>(), nullptr);
        EXPECT_EQ(spy.Count("EventLottoNumbers"), 1);
        EXPECT_FLOAT_EQ(fx->balances["PayPal"], c.paypalAfter);
        auto stored = StoredLotto();
        ASSERT_EQ(stored->UserLottos.size(), 2u);
        EXPECT_EQ(stored->UserLottos[1].NormalBalls, (std::vector<int32_t>{59, 1, 30, 2, 58}));
        EXPECT_EQ(stored->PickIndex, 2);
        EXPECT_EQ(stored->MainIndex, 1);
        // A cash bet uses up the free first line; an ad-paid one leaves the flag as it was.
        EXPECT_EQ(stored->IsFirstLotto, c.firstUsedAfter);
    }
}

TEST_F(PickNumbers, EachQuickPickDrawsFromTheWholeUnchangedPool) {
    auto screen = OpenPick({int32_t{0}});
    for (int pick = 0; pick < 2; ++pick) {
        SCOPED_TRACE(pick);
        // Had the first pick left its swaps in the pool, slot 59 would hold 0 and the second line
        // would start with 0 instead of 59.
        random->PushInt(17).PushInt(59).PushInt(1).PushInt(30).PushInt(30).PushInt(58);
        Click(std::string(kPanel) + "BtnQuickPick");
        EXPECT_EQ(screen->Line().NormalBalls, (std::vector<int32_t>{59, 1, 30, 2, 58})) << "the pool kept a shuffle";
        EXPECT_EQ(screen->Line().ColorBall, 17);
        // Dropping a number makes the line incomplete, so the button picks again.
        Click(std::string(kPanel) + "SelectNumber/Balls/Ball0");
        ASSERT_FALSE(screen->ReadySubmit());
    }
}

TEST_F(PickNumbers, CloseAddsNoLineButTellsTheMainScreen) {
    auto screen = OpenPick({int32_t{0}, false});
    Normal(4);
    Click(std::string(kPanel) + "BtnClose");
    EXPECT_EQ(ui->GetUI<UIPickNumbers>(), nullptr);
    EXPECT_EQ(spy.Count("EventLottoNumbers"), 1);
    EXPECT_TRUE(StoredLotto()->UserLottos.empty());
    // Giving up the pick keeps the free first bet for later.
    EXPECT_FALSE(StoredLotto()->IsFirstLotto);
}

TEST_F(PickNumbers, TheDrawDateIsEmptyForARecordWithoutACurrentDraw) {
    auto screen = OpenPick({int32_t{0}});
    EXPECT_EQ(TextOf("TxtTime"), "");
    ui->CloseUI(screen->UIName(), {});
    loop.RunFrames(2);

    PendingDraw({1, 2, 3, 4, 5}, 6);
    screen = OpenPick({int32_t{0}});
    EXPECT_EQ(TextOf("TxtTime"), "11.15.2023");
}

constexpr const char* kRoot = "UIRoot/UIPickNumbers";

TEST_F(PickNumbers, TheGuideShowsThreeStepsAndIsStoredDone) {
    // TutorialID 1 is the state in which the main screen's guide is done and this one is due; it
    // moves to 2 after the third tap, not step by step.
    Record()->SaveTutorialID(1);
    auto screen = OpenPick({int32_t{0}, false});
    loop.RunFrames(2);
    struct Step {
        std::string target;
        std::string message;
    };
    const Step steps[] = {
        {"SelectNumber",
         "The lottery lotto consists of 5 ordinary numbers and 1 lucky number.Here you can choose 5 numbers "
         "from "
         "0-59 as ordinary numbers"},
        {"SelectNumber", "Then choose 1 from 0-29 as the lucky number"},
        {"BtnQuickPick", "Click the button to quickly form a random number group"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        ASSERT_TRUE(GuideShown(kRoot));
        EXPECT_EQ(GuideMessage(kRoot), step.message);
        // The hole in the mask must sit on the step's target, within half a unit.
        EXPECT_LT(HoleOffset(kRoot, kPanel + step.target), 0.5f);
        EXPECT_EQ(StoredLotto()->TutorialID, 1);
        EXPECT_EQ(TapGuide(kRoot)->name(), "TargetButton");
    }
    EXPECT_FALSE(GuideShown(kRoot));
    EXPECT_EQ(StoredLotto()->TutorialID, 2);
}

TEST_F(PickNumbers, TheGuideRunsBelowTutorialTwoOnly) {
    for (const int32_t id : {0, 1, 2, 3}) {
        SCOPED_TRACE(id);
        Record()->SaveTutorialID(id);
        auto screen = OpenPick({int32_t{0}});
        loop.RunFrames(2);
        EXPECT_EQ(GuideShown(kRoot), id < 2);
        ui->CloseUI(screen->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(PickNumbers, TheGuideTakesEveryTapTheSpotlightedButtonsToo) {
    Record()->SaveTutorialID(1);
    auto screen = OpenPick({int32_t{0}});
    loop.RunFrames(2);
    // Both clicks land on the guide and move it from step 0 to 2; neither picks a ball.
    Normal(5);                                    // a grid ball, outside the hole
    Click(std::string(kPanel) + "SelectNumber");  // the spotlighted line
    ASSERT_EQ(screen->GuideStep(), 2);
    Click(std::string(kPanel) + "BtnQuickPick");  // the spotlighted button
    EXPECT_EQ(screen->Line().NormalBalls, (std::vector<int32_t>{-1, -1, -1, -1, -1}));
    EXPECT_FALSE(screen->ReadySubmit());
    EXPECT_FALSE(GuideShown(kRoot));
    // The guide is over: the button picks.
    Click(std::string(kPanel) + "BtnQuickPick");
    EXPECT_TRUE(screen->ReadySubmit());
}

}  // namespace
