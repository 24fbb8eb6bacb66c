/*
 * Exercises the main lotto screen: playing a waiting draw, betting, raising a line, the countdown,
 * line selection and the first-visit guide. A typical test writes the stored record, opens the
 * screen, clicks its buttons or raises ad events, and then compares the record, the labels, the
 * opened screens and the logs kept by the audio, ad and event doubles. The loop's clock has to be
 * run forward for a draw to progress. Loops over cases close the screen and run two frames before
 * the next case, so that the next open starts from the newly written record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LottoScreenFixture.h"
#include "game/consts/GameConst.h"
#include "game/event/EventTipMessage.h"
#include "minigames/lotto/screens/UIExplanation.h"
#include "minigames/lotto/screens/UIGetRewards.h"
#include "minigames/lotto/screens/UIPickNumbers.h"
#include "minigames/lotto/screens/UIVexaLotto.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Game::Lotto::UIVexaLotto;
using Norvik::SDK::AD::ADStatus;

constexpr const char* kPanel = "UIRoot/UIVexaLotto/Panel/";

class LottoMain : public LottoTest::LottoScreenFixture {
protected:
    std::shared_ptr<UIVexaLotto> OpenLotto() {
        auto screen = Open<UIVexaLotto>();
        EXPECT_TRUE(screen);
        return screen;
    }
    std::string TextOf(const std::string& part) {
        Scene::GameObject* o = Find(kPanel + part);
        return o != nullptr ? o->GetComponent<::UI::Text>()->text() : "<missing>";
    }
    // False for an absent button as well as a disabled one. A running draw disables buttons this
    // way; a closed bet is tested through TakesClicks instead.
    bool Interactable(const std::string& part) {
        Scene::GameObject* o = Find(kPanel + part);
        return o != nullptr && o->GetComponent<::UI::Button>()->interactable();
    }
    // Greyed out: its graphics take no pointer.
    bool TakesClicks(const std::string& part) {
        Scene::GameObject* o = Find(kPanel + part);
        return o != nullptr && o->GetComponent<::UI::Image>()->raycastTarget();
    }
    // The drawn-number slots that show, with their numbers.
    std::vector<std::string> Slots() {
        std::vector<std::string> shown;
        // Slots 0 to 4 take the normal numbers in the order drawn and slot 5 the colour number.
        for (int i = 0; i < 6; ++i) {
            if (Shown(std::string(kPanel) + "Pan/Slot" + std::to_string(i))) {
                shown.push_back(TextOf("Pan/Slot" + std::to_string(i) + "/Text"));
            }
        }
        return shown;
    }
    int RollSounds() {
        return static_cast<int>(std::count(audio->calls.begin(), audio->calls.end(), "sound Roll"));
    }
    std::string LastTip() {
        const auto* tip = spy.Last<Game::Events::EventTipMessage>("EventTipMessage");
        return tip != nullptr ? tip->Message : "";
    }
    int32_t Interval() { return config->Global()->DrawInterval(); }
};

TEST_F(LottoMain, AWaitingResultPlaysOnTheMachineAtOnceAndEndsWithTheColourBall) {
    struct Case {
        std::vector<int32_t> normals;
        int32_t color;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {{5, 40, 12, 3, 8}, 21, {"5", "40", "12", "3", "8", "21"}},
        // The colour number may repeat a normal one: the sixth release still ends the draw.
        {{7, 1, 29, 44, 0}, 7, {"7", "1", "29", "44", "0", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots.back());
        // Leaves a result waiting in the record, which is what makes the screen start the draw by
        // itself when it opens.
        PendingDraw(c.normals, c.color);
        redPoints->sets.clear();
        audio->calls.clear();
        auto screen = OpenLotto();
        ASSERT_TRUE(screen->IsDrawStarted());
        EXPECT_TRUE(Game::GameConst::Rolling);
        EXPECT_FALSE(Interactable("BtnBet"));
        EXPECT_FALSE(Interactable("BtnRaise"));
        EXPECT_FALSE(Interactable("BtnPastDraws"));
        EXPECT_FALSE(Shown(std::string(kPanel) + "TimeText"));
        EXPECT_TRUE(Shown(std::string(kPanel) + "LotteryDrawing"));

        // The limit is a bound on clock time: a draw that does not finish fails here instead of
        // looping on.
        ASSERT_TRUE(RunUntil([&] { return !screen->IsDrawStarted(); }, 120000));
        EXPECT_EQ(Slots(), c.slots);
        // Given is true while a result still has to be played; clearing it at the end keeps the
        // next visit from playing it again.
        EXPECT_FALSE(StoredLotto()->Given);
        EXPECT_FALSE(Game::GameConst::Rolling);
        EXPECT_TRUE(Interactable("BtnRaise"));
        EXPECT_TRUE(Shown(std::string(kPanel) + "DailyTitle"));
        EXPECT_GE(RollSounds(), 10);  // every 400 ms through the whole draw
        EXPECT_EQ(audio->calls.front(), "pause");
        EXPECT_EQ(audio->calls.back(), "unpause");
        const std::string key = config->Tables()->TbRedPoint().Lotto();
        // The red point goes on once and off once, in that order; a repeated or missing call
        // changes the list.
        EXPECT_EQ(redPoints->sets, (std::vector<std::pair<std::string, int32_t>>{{key, 1}, {key, 0}}));
        auto result = ui->GetUI<Game::Lotto::UIGetRewards>();
        ASSERT_TRUE(result);
        ui->CloseUI(result->UIName(), {});

        ui->CloseUI(screen->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(LottoMain, AScreenGoneDuringADrawStopsItAndTheNextVisitPlaysItAgain) {
    struct Case {
        const char* how;
        bool byReturn;
    };
    for (const Case c : {Case{"return button", true}, Case{"closed from outside", false}}) {
        SCOPED_TRACE(c.how);
        PendingDraw({5, 40, 12, 3, 8}, 21);
        auto screen = OpenLotto();
        // Waits for the first drawn number so the screen closes in the middle of the draw, not
        // before it begins.
        ASSERT_TRUE(RunUntil([&] { return !Slots().empty(); }, 60000));
        audio->calls.clear();
        if (c.byReturn) {
            Click(std::string(kPanel) + "BtnReturn");
        } else {
            ui->CloseUI(screen->UIName(), {});
            loop.RunFrames(2);
        }
        // Drops the test's own reference, which would otherwise keep the closed screen object
        // alive.
        screen.reset();
        ASSERT_EQ(ui->GetUI<UIVexaLotto>(), nullptr);
        const int sounds = RollSounds();
        // At one roll every 400 ms, a surviving loop would add about 25 sounds in this time.
        loop.Advance(10000);
        EXPECT_EQ(RollSounds(), sounds) << "the roll sound loop outlived the screen";
        EXPECT_FALSE(Game::GameConst::Rolling);
        // The draw did not reach its end, so the result is still waiting and the next visit starts
        // from empty slots.
        EXPECT_TRUE(StoredLotto()->Given);
        if (c.byReturn) {
            EXPECT_NE(std::find(audio->calls.begin(), audio->calls.end(), "unpause"), audio->calls.end());
        }

        auto again = OpenLotto();
        EXPECT_TRUE(again->IsDrawStarted());
        EXPECT_TRUE(Slots().empty());
        ui->CloseUI(again->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(LottoMain, BetTakesTheFreeFirstLineCashOrAnAd) {
    struct Case {
        const char* name;
        int lines;
        bool firstUsed;
        float paypal;
        const char* tip;
        std::vector<std::string> ads;
        bool opensCashPick;
    };
    // Cash is asked for when no line exists yet: the first bet is free and later ones cost 2, so
    // 1.99 is refused and exactly 2.00 is enough. With a line already held, BET asks for an ad and
    // works on a zero balance.
    const Case cases[] = {
        {"first bet ever, no cash", 0, false, 0.f, "", {}, true},
        {"later bet, not enough cash", 0, true, 1.99f, "Not enough cash to bet.", {}, false},
        {"later bet with cash", 0, true, 2.f, "", {}, true},
        {"more lines by ad", 1, true, 0.f, "", {"Ad_Add_Group"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = Record();
        record->UserLottos.assign(static_cast<size_t>(c.lines), Line({1, 2, 3, 4, 5}, 6));
        record->PickIndex = c.lines;
        record->IsFirstLotto = c.firstUsed;
        record->LastDrawTicks = kNow - 3600;
        record->UpdateEntity();
        fx->balances["PayPal"] = c.paypal;
        ad->asked.clear();
        spy.Clear();
        auto screen = OpenLotto();
        EXPECT_EQ(Shown(std::string(kPanel) + "BtnBet/IconAd"), c.lines > 0);
        EXPECT_EQ(Shown(std::string(kPanel) + "BtnBet/Free"), c.lines == 0);
        Click(std::string(kPanel) + "BtnBet");
        EXPECT_EQ(LastTip(), c.tip);
        EXPECT_EQ(ad->asked, c.ads);
        auto pick = ui->GetUI<Game::Lotto::UIPickNumbers>();
        EXPECT_EQ(pick != nullptr, c.opensCashPick);
        if (pick) {
            EXPECT_FALSE(pick->IsAd());
            ui->CloseUI(pick->UIName(), {});
        }
        if (!c.ads.empty()) {
            // The click alone opened no picking screen; it comes with the GIVEN status, and IsAd
            // then marks the line as paid by the ad.
            RaiseAd("Ad_Add_Group", ADStatus::GIVEN);
            pick = ui->GetUI<Game::Lotto::UIPickNumbers>();
            ASSERT_TRUE(pick);
            EXPECT_TRUE(pick->IsAd());
            ui->CloseUI(pick->UIName(), {});
        }
        ui->CloseUI(screen->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(LottoMain, BetIsGreyedAfterSixPicksOrLongAfterTheNextSlotRaiseStillWorks) {
    struct Case {
        const char* name;
        int32_t picks;
        int64_t sinceDraw;
        bool betOpen;
    };
    // The grace is 1800 seconds past the next slot. With the limit at Interval() + 1800, one
    // second less still allows a bet and the exact value does not.
    const int64_t late = Interval() + 1800;
    const Case cases[] = {
        {"five picks", 5, 0, true},
        {"six picks", 6, 0, false},
        {"just before the grace ends", 0, late - 1, true},
        {"grace over", 0, late, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = Record();
        // The record holds one line in every case, so the limit of six can come from PickIndex
        // alone. It also sends BET down the ad path, which lets the ad log show whether the click
        // got through.
        record->UserLottos.assign(1, Line({1, 2, 3, 4, 5}, 6));
        record->PickIndex = c.picks;
        record->LastDrawTicks = kNow - c.sinceDraw;
        // With a result waiting, a draw would start and disable the buttons under test.
        record->Given = false;
        record->UpdateEntity();
        ad->asked.clear();
        auto screen = OpenLotto();
        EXPECT_EQ(TakesClicks("BtnBet"), c.betOpen);
        Click(std::string(kPanel) + "BtnBet");
        EXPECT_EQ(ad->asked.size(), c.betOpen ? 1u : 0u);
        Click(std::string(kPanel) + "BtnRaise");
        EXPECT_EQ(ad->asked.back(), "Ad_Filing");
        ui->CloseUI(screen->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(LottoMain, RaiseNeedsALineAndItsGivenAdRaisesTheSelectedLineOnly) {
    auto screen = OpenLotto();
    Click(std::string(kPanel) + "BtnRaise");
    EXPECT_EQ(LastTip(), "No number group to raise");
    EXPECT_TRUE(ad->asked.empty());
    ui->CloseUI(screen->UIName(), {});
    loop.RunFrames(2);

    auto record = Record();
    record->UserLottos = {Line({1, 2, 3, 4, 5}, 6), Line({7, 8, 9, 10, 11}, 12)};
    // The raise must follow MainIndex, so the second line is selected and the first has to stay at
    // 1.
    record->MainIndex = 1;
    record->UpdateEntity();
    screen = OpenLotto();
    Click(std::string(kPanel) + "BtnRaise");
    EXPECT_EQ(ad->asked, std::vector<std::string>{"Ad_Filing"});
    // Neither a failed ad nor another placement's success may touch the multiplier; the two GIVEN
    // events after them take it from 1 to 3.
    RaiseAd("Ad_Filing", ADStatus::FAIL);
    RaiseAd("Ad_Add_Group", ADStatus::GIVEN);  // not the raise's placement
    EXPECT_EQ(StoredLotto()->UserLottos[1].Multi, 1);
    RaiseAd("Ad_Filing", ADStatus::GIVEN);
    RaiseAd("Ad_Filing", ADStatus::GIVEN);
    EXPECT_EQ(StoredLotto()->UserLottos[0].Multi, 1);
    EXPECT_EQ(StoredLotto()->UserLottos[1].Multi, 3);
    EXPECT_EQ(TextOf("PopUP/GroupFrame/Group1/MultiText"), "x3");
}

TEST_F(LottoMain, ARaiseForASelectedLineBeyondTheLinesIsIgnored) {
    auto record = Record();
    record->UserLottos = {Line({1, 2, 3, 4, 5}, 6)};
    record->MainIndex = 4;  // a bad stored file
    record->UpdateEntity();
    auto screen = OpenLotto();
    RaiseAd("Ad_Filing", ADStatus::GIVEN);
    EXPECT_EQ(StoredLotto()->UserLottos.size(), 1u);
    EXPECT_EQ(StoredLotto()->UserLottos[0].Multi, 1);
    EXPECT_TRUE(ui->GetUI<UIVexaLotto>());
}

TEST_F(LottoMain, CountdownShowsMinutesUpToAnHourThenHours) {
    struct Case {
        int64_t left;
        const char* text;
    };
    for (const Case c : {Case{3600, "60:00"}, Case{3601, "01:00:01"}, Case{59, "00:59"}}) {
        auto record = Record();
        // Places the next slot exactly c.left seconds ahead, since the countdown runs to
        // LastDrawTicks plus the interval. At 3600 it still reads 60:00; one second more switches
        // to 01:00:01.
        record->LastDrawTicks = kNow + c.left - Interval();
        record->Given = false;
        record->UpdateEntity();
        auto screen = OpenLotto();
        EXPECT_EQ(TextOf("TimeText"), c.text);
        ui->CloseUI(screen->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(LottoMain, SelectingALineMakesItTheMainLine) {
    auto record = Record();
    record->UserLottos = {Line({1, 2, 3, 4, 5}, 6), Line({7, 8, 9, 10, 11}, 12)};
    record->UpdateEntity();
    auto screen = OpenLotto();
    Click(std::string(kPanel) + "PopUP/GroupFrame/Group1");
    EXPECT_EQ(StoredLotto()->MainIndex, 1);
    // The YourNumbers panel follows the selection at once: 7 is the first number of the second
    // line.
    EXPECT_EQ(TextOf("PopUP/YourNumbers/Balls/Ball0/Number"), "7");
}

constexpr const char* kRoot = "UIRoot/UIVexaLotto";

TEST_F(LottoMain, TheFirstVisitsGuideWalksFourTargetsThenBetsForFree) {
    Record()->SaveTutorialID(0);
    auto screen = OpenLotto();
    struct Step {
        std::string target;
        std::string message;
    };
    const Step steps[] = {
        {"PopUP/YourNumbers",
         "Click the up icon to expand the number groups you already have. Players can have up to 6 groups of "
         "numbers, and each group can participate in the winning"},
        {"PopUP/GroupFrame",
         "Click the \"BET\" button to add a chance to select a number for yourself.Click the \"Raise\" "
         "button to "
         "add a note to the currently displayed number group"},
        {"BtnExplain", "Go to the game rules page for more information"},
        {"BtnBet", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.target);
        ASSERT_TRUE(GuideShown(kRoot));
        EXPECT_EQ(GuideMessage(kRoot), step.message);
        EXPECT_LT(HoleOffset(kRoot, kPanel + step.target), 0.5f);
        // Progress inside the guide is not stored; TutorialID stays 0 through all four steps and
        // becomes 1 after the last tap.
        EXPECT_EQ(StoredLotto()->TutorialID, 0);
        EXPECT_EQ(ui->GetUI<Game::Lotto::UIPickNumbers>(), nullptr);
        EXPECT_EQ(TapGuide(kRoot)->name(), "TargetButton");
    }
    // The last tap bets as BET would: the first line is free, so the picking screen opens for cash.
    EXPECT_FALSE(GuideShown(kRoot));
    EXPECT_EQ(StoredLotto()->TutorialID, 1);
    auto pick = ui->GetUI<Game::Lotto::UIPickNumbers>();
    ASSERT_TRUE(pick);
    EXPECT_FALSE(pick->IsAd());
}

TEST_F(LottoMain, EveryTapDuringTheGuideStepsItOnTheSpotlightedControlToo) {
    Record()->SaveTutorialID(0);
    auto screen = OpenLotto();
    audio->calls.clear();
    struct Tap {
        const char* control;
        int stepAfter;
    };
    const Tap taps[] = {
        {"BtnRaise", 1},                 // elsewhere
        {"PopUP/GroupFrame/Group0", 2},  // the spotlighted rows
        {"BtnExplain", 3},               // the spotlighted rules button: no rules
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.control);
        // Click returns the object that took the tap. It is the guide's TargetButton although the
        // path names the control, so the control's own action does not run.
        EXPECT_EQ(Click(std::string(kPanel) + tap.control)->name(), "TargetButton");
        EXPECT_EQ(screen->GuideStep(), tap.stepAfter);
    }
    EXPECT_EQ(std::count(audio->calls.begin(), audio->calls.end(), "sound Filling"), 0);
    EXPECT_EQ(ui->GetUI<Game::Lotto::UIExplanation>(), nullptr);
    // The spotlighted BET bets once, through the guide's last step.
    Click(std::string(kPanel) + "BtnBet");
    EXPECT_FALSE(GuideShown(kRoot));
    // Two pages: the main screen and a single picking screen, so the tap was not handled once by
    // the guide and again by BET.
    EXPECT_EQ(ui->PageIds().size(), 2u);
    EXPECT_TRUE(ui->GetUI<Game::Lotto::UIPickNumbers>());
}

TEST_F(LottoMain, AGuideLeftUnfinishedStartsOverOnTheNextVisitAndNotOnceDone) {
    Record()->SaveTutorialID(0);
    auto screen = OpenLotto();
    TapGuide(kRoot);
    ASSERT_EQ(screen->GuideStep(), 1);
    Click(std::string(kPanel) + "BtnReturn");  // under the mask: one more step, no return
    ASSERT_TRUE(ui->GetUI<UIVexaLotto>());
    ui->CloseUI(screen->UIName(), {});
    loop.RunFrames(2);

    // The step count belongs to the open screen. Two steps were taken, yet TutorialID is still 0,
    // so a new visit begins at step 0.
    screen = OpenLotto();
    EXPECT_EQ(screen->GuideStep(), 0);
    EXPECT_TRUE(GuideShown(kRoot));
    ui->CloseUI(screen->UIName(), {});
    loop.RunFrames(2);

    // 1 means this guide is done, 2 that the picking screen's guide is done too; neither shows it
    // again.
    for (const int32_t done : {1, 2}) {
        SCOPED_TRACE(done);
        Record()->SaveTutorialID(done);
        screen = OpenLotto();
        EXPECT_FALSE(GuideShown(kRoot));
        ui->CloseUI(screen->UIName(), {});
        loop.RunFrames(2);
    }
}

}  // namespace
