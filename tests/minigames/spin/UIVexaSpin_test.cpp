/*
 * Plays the spin screen through clicks, scripted random numbers and a virtual clock. A start turns
 * the wheel to a drawn sector, deals then fill the places, and finishing a round adds its score
 * and turns the wheel again, until the eighth round ends the game. Random values must be queued
 * before the click or ad event that draws them. Time must then be advanced past the animation
 * before the result is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SpinFixture.h"
#include "game/event/EventTipMessage.h"
#include "minigames/spin/ItemPlace.h"
#include "minigames/spin/ItemPlaceGraphics.h"
#include "minigames/spin/UIVexaSpin.h"
#include "minigames/spin/UIVexaSpinReward.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using Norvik::SDK::AD::ADStatus;
using SpinTest::kDay0;

constexpr const char* kPanel = "UIRoot/UIVexaSpin/Panel/";

// Helpers that each carry out one step of the game and wait until the screen has settled, so tests
// can chain them.
class SpinGame : public SpinTest::SpinFixture {
protected:
    std::shared_ptr<Game::UIVexaSpin> OpenSpin() {
        auto spin = Open<Game::UIVexaSpin>();
        EXPECT_TRUE(spin);
        return spin;
    }
    void ClickPanel(const std::string& part) { Click(kPanel + part); }
    // A missing object reads as not interactable, the same as a disabled button.
    bool Interactable(const std::string& part) {
        Scene::GameObject* o = Find(kPanel + part);
        return o != nullptr && o->GetComponent<::UI::Button>()->interactable();
    }
    std::string TextOf(const std::string& part) {
        Scene::GameObject* o = Find(kPanel + part);
        // Returning a marker lets a wrong path fail the comparison with readable text instead of
        // dereferencing null.
        return o != nullptr ? o->GetComponent<::UI::Text>()->text() : "<missing>";
    }
    // Start (free) and wait out the wheel turn, landing on wheel.
    void StartRound(int wheel) {
        // The sector is queued before the click because the start draws it.
        random->PushInt(wheel);
        ClickPanel("BtnStart");
        loop.Advance(2600);
    }
    // One free deal of these kinds into the unlocked places.
    void Deal(std::vector<int> kinds) {
        // Pass one kind for each unlocked place, in place order. A locked place draws nothing, so
        // a full list of five would leave a value over for a later draw.
        for (int k : kinds) {
            random->PushInt(k);
        }
        ClickPanel("BtnRound");
        loop.Advance(400);
    }
    std::vector<int> Kinds(const Game::UIVexaSpin& spin) {
        std::vector<int> kinds;
        for (Game::ItemPlace* p : spin.Places()) {
            // An empty place reads as -1, which keeps the list aligned with the place indices.
            kinds.push_back(p->PlaceGraphic() != nullptr ? p->PlaceGraphic()->KindIndex : -1);
        }
        return kinds;
    }
};

TEST_F(SpinGame, FirstStartOfAUtcDayIsFreeLaterOnesNeedTheirGivenAd) {
    auto spin = OpenSpin();
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnStart/normal"));
    StartRound(0);
    EXPECT_TRUE(ad->asked.empty());
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnRound"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "BtnStart"));
    EXPECT_EQ(Stored()->LastVexaSpinTimeStamp, kDay0 + 3600 + 2);  // when the turn ended
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"sound spin_Reels"}));

    // Reopening on the same day shows that the used free start is remembered by the record and not
    // by the screen.
    ui->CloseUI(spin->UIName(), {});
    loop.RunFrames(2);
    spin = OpenSpin();
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnStart/ad"));
    ClickPanel("BtnStart");
    EXPECT_EQ(ad->asked, std::vector<std::string>{"Ad_SpinStart"});
    // Only GIVEN of the asked placement starts the game.
    RaiseAd("Ad_SpinStart", ADStatus::FAIL);
    RaiseAd("Ad_SpinRound", ADStatus::GIVEN);
    RaiseAd("Ad_SpinStart", ADStatus::CLOSE);
    // Longer than a full wheel turn, so a start wrongly set off by one of these three events would
    // show by now.
    loop.Advance(3000);
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnStart"));
    EXPECT_TRUE(Interactable("BtnStart"));
    // Queued only now, so the sector 4 checked below belongs to the granted start.
    random->PushInt(4);
    RaiseAd("Ad_SpinStart", ADStatus::GIVEN);
    loop.Advance(2600);
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnRound"));
    EXPECT_EQ(spin->SpinIndex(), 4);

    // Just past UTC midnight the start is free again.
    ui->CloseUI(spin->UIName(), {});
    loop.RunFrames(2);
    // About 23 hours after the first start, so it is the change of date that makes this one free,
    // not a full day's wait.
    SetNow(kDay0 + 86400);
    spin = OpenSpin();
    EXPECT_TRUE(spin->IsStartFree());
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnStart/normal"));
}

TEST_F(SpinGame, ThreeDealsAreFreeTheFourthAsksForItsAd) {
    auto spin = OpenSpin();
    StartRound(0);
    EXPECT_FALSE(Interactable("BtnRoundFinish"));  // until the first deal
    Deal({0, 1, 2, 3, 3});
    EXPECT_TRUE(Interactable("BtnRoundFinish"));
    // With wheel 0 this is the same 57 that the rules test expects for one pair.
    EXPECT_EQ(spin->DealScore(), 57);
    // The score is drawn as one sprite tag per digit, here 5 and 7.
    EXPECT_EQ(TextOf("TxtScore"), "<sprite=5><sprite=7>");
    // One pair scores its kinds alone: every combination slot stays masked.
    for (int slot = 6; slot < 12; ++slot) {
        EXPECT_TRUE(Shown(std::string(kPanel) + "ContentMask/Mask" + std::to_string(slot))) << slot;
    }
    // The first six masks follow the kinds: 3 was dealt, so its mask is off, while 5 was not and
    // stays covered.
    EXPECT_FALSE(Shown(std::string(kPanel) + "ContentMask/Mask3"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "ContentMask/Mask5"));
    Deal({0, 0, 0, 0, 0});
    Deal({1, 1, 1, 1, 1});
    // Three of the four deals are used; the one left needs the ad.
    EXPECT_EQ(TextOf("TxtTimes"), "x1");
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnRound/ad"));
    EXPECT_TRUE(ad->asked.empty());

    ClickPanel("BtnRound");
    EXPECT_EQ(ad->asked, std::vector<std::string>{"Ad_SpinRound"});
    // The click only asks for the ad. The kinds of the third deal must stay until GIVEN arrives.
    EXPECT_EQ(Kinds(*spin), (std::vector<int>{1, 1, 1, 1, 1}));  // nothing dealt yet
    for (int k : {2, 2, 2, 2, 2}) {
        random->PushInt(k);
    }
    RaiseAd("Ad_SpinRound", ADStatus::GIVEN);
    loop.Advance(400);
    EXPECT_EQ(Kinds(*spin), (std::vector<int>{2, 2, 2, 2, 2}));
    EXPECT_EQ(spin->DealTimes(), 0);
    EXPECT_FALSE(Interactable("BtnRound"));  // no deal until the round is finished
    // Nothing left in the queue means the granted deal drew its five values.
    EXPECT_EQ(random->Pending(), 0u);
}

TEST_F(SpinGame, LockedPlacesKeepTheirGraphicThroughTheRound) {
    auto spin = OpenSpin();
    StartRound(0);
    Deal({0, 1, 2, 3, 4});
    ClickPanel("Places/Place1");
    ClickPanel("Places/Place3");
    // A second click on a place toggles its lock back, so only place 1 stays locked.
    ClickPanel("Places/Place3");  // unlocked again
    EXPECT_TRUE(spin->Places()[1]->IsSel());
    EXPECT_FALSE(spin->Places()[3]->IsSel());
    Deal({5, 5, 5, 5});  // four unlocked places draw
    // The four 5s fill places 0, 2, 3 and 4, while place 1 keeps the 1 from the first deal.
    EXPECT_EQ(Kinds(*spin), (std::vector<int>{5, 1, 5, 5, 5}));
    // This deal's counts alone, the kept graphic included, keys in order of first appearance.
    EXPECT_EQ(spin->GraphicKinds(), (Game::SpinRules::KindCounts{{5, 4}, {1, 1}}));
    // Shows that the locked place did not draw a value of its own. It is checked before the round
    // is finished, as no sector is queued for the wheel turn that follows.
    EXPECT_EQ(random->Unscripted(), 0);

    ClickPanel("BtnRoundFinish");
    EXPECT_FALSE(spin->Places()[1]->IsSel());  // finishing the round unlocks every place
    EXPECT_EQ(spin->RoundCount(), 1);
    // The label counts from one and the field from zero, so one finished round reads as round 2 of
    // 8.
    EXPECT_EQ(TextOf("TxtTotalRound"), "2/8");
    const std::vector<std::string> lockSounds{"sound spin_graphic_lock", "sound spin_graphic_lock",
                                              "sound spin_graphic_unlock"};
    // Looks for the three sounds as an unbroken run, in click order: lock place 1, lock place 3,
    // unlock place 3. Other sounds may come before or after it.
    EXPECT_NE(std::search(audio->calls.begin(), audio->calls.end(), lockSounds.begin(), lockSounds.end()),
              audio->calls.end());
}

TEST_F(SpinGame, EightRoundsOf500BuyThirtyTicketsAndOpenTheRewardPopUp) {
    auto spin = OpenSpin();
    StartRound(3);
    for (int round = 1; round <= 8; ++round) {
        Deal({0, 0, 1, 1, 1});
        EXPECT_EQ(spin->DealScore(), 500);
        // Finishing rounds 1 to 7 turns the wheel for the next one and draws a sector. The eighth
        // ends the game without a turn, so a value queued there would be left over and fail the
        // Pending check at the end.
        if (round < 8) {
            random->PushInt(3);
        }
        ClickPanel("BtnRoundFinish");
        loop.Advance(2600);
    }
    // 8 * 500 = 4000, which is not strictly above 4000, so the game earns 30 tickets and not 50.
    EXPECT_EQ(spin->TotalScore(), 4000);
    EXPECT_EQ(TextOf("TxtTotalScore"), "4000");
    EXPECT_EQ(Stored()->RewardCount, 30);
    // The mask comes off the row that was reached, and the higher row above it stays covered.
    EXPECT_FALSE(Shown(std::string(kPanel) + "GroupReward/Row1/Mask"));  // 3600 -> 30
    EXPECT_TRUE(Shown(std::string(kPanel) + "GroupReward/Row0/Mask"));
    auto reward = ui->GetUI<Game::UIVexaSpinReward>();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Reward(), 30);
    EXPECT_EQ(Find("UIRoot/UIVexaSpinReward/Panel/TxtAmount")->GetComponent<::UI::Text>()->text(), "x30");
    // The game starts over.
    EXPECT_EQ(spin->RoundCount(), 0);
    EXPECT_TRUE(Shown(std::string(kPanel) + "BtnStart"));
    EXPECT_EQ(random->Pending(), 0u);
}

TEST_F(SpinGame, AGameAtOrBelowTheLowestThresholdEndsWithTheTip) {
    auto spin = OpenSpin();
    StartRound(0);
    for (int round = 1; round <= 8; ++round) {
        Deal({0, 1, 2, 3, 3});  // 57 a round: 456 in all
        if (round < 8) {
            random->PushInt(0);
        }
        ClickPanel("BtnRoundFinish");
        loop.Advance(2600);
    }
    // 456 is below the lowest threshold of 1200, so the game ends with a message and no reward.
    const auto* tip = spy.Last<Game::Events::EventTipMessage>("EventTipMessage");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Message, "Not enough score to receive reward!");
    EXPECT_FALSE(ui->IsExistUI("UIVexaSpinReward", true));
    EXPECT_EQ(Stored()->RewardCount, 0);
    // The game starts over even when nothing was won.
    EXPECT_EQ(spin->RoundCount(), 0);
}

TEST_F(SpinGame, MoneyEventsOfAnyCurrencyRedrawBalancesAndTickets) {
    auto spin = OpenSpin();
    // Written straight into the fake, which raises no event, so the redraw can only come from the
    // event below.
    fx->balances["PayPal"] = 1234.5f;
    fx->balances["Amazon"] = 7.f;
    entity->Get<Game::SpinEntity>()->SpinRewardTick = 42;
    // Names a currency that none of the checked labels show, so the screen must redraw them for
    // any money event.
    events->Call<Norvik::SDK::FX::FXMoney>(Norvik::SDK::FX::FXMoney("PIN_FRAG", 1));
    EXPECT_EQ(Find(std::string(kPanel) + "PPLabel/title")->GetComponent<::UI::Text>()->text(), "$1,234.50");
    EXPECT_EQ(Find(std::string(kPanel) + "AMLabel/title")->GetComponent<::UI::Text>()->text(), "$7.00");
    EXPECT_EQ(TextOf("TickText"), "42");
}

// A screen closed while it awaits a wheel turn or a deal ends the await and leaves its objects alone; a
// granted start is still stamped.
TEST_F(SpinGame, ClosingDuringAnAwaitEndsItWithoutTouchingTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> upToTheAwait;
    };
    const Case cases[] = {
        {"start turn", [this] {
             random->PushInt(5);
             ClickPanel("BtnStart");
             // Stops partway through a turn that the other tests give 2600 ms.
             loop.Advance(1000);
         }},
        {"deal drop", [this] {
             StartRound(0);
             for (int k : {1, 2, 3, 4, 5}) {
                 random->PushInt(k);
             }
             ClickPanel("BtnRound");
             // Two frames only, well short of the 400 ms that Deal waits for the drop.
             loop.RunFrames(2);
         }},
        {"next round turn", [this] {
             StartRound(0);
             Deal({1, 2, 3, 4, 5});
             random->PushInt(7);
             ClickPanel("BtnRoundFinish");
             loop.Advance(1000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto spin = OpenSpin();
        const int64_t before = Stored()->LastVexaSpinTimeStamp;
        c.upToTheAwait();
        // Starts after the steps above, so only warnings from the close and the frames after it
        // count.
        Core::LogCapture log;
        ui->CloseUI(spin->UIName(), {});
        loop.RunFrames(3);
        EXPECT_FALSE(ui->IsExistUI("UIVexaSpin", true));
        EXPECT_FALSE(log.Any(Core::LogLevel::Warning));
        // The test still holds the closed screen, so it can ask whether a task is left running on
        // it.
        EXPECT_EQ(spin->Tasks().Count(), 0u);
        // Only this case closes the screen during a start. In the other two StartRound has already
        // finished its turn, so a newer stamp would say nothing about closing.
        if (std::string(c.name) == "start turn") {
            EXPECT_GT(Stored()->LastVexaSpinTimeStamp, before);
        }
        spin.reset();
        // The pointer difference is the case's index, so the clock moves to a new UTC midnight
        // after each case: one day on after the first, two after the second.
        SetNow(kDay0 + 86400 * (&c - cases + 1));  // the next case starts free
    }
}

}  // namespace
