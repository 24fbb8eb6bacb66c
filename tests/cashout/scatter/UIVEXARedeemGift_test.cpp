/*
 * Exercises the prize list and its ad dialog over a small table of prizes. A row shows the balance
 * against the need and allows a claim only while more than ten fragments are missing; the claim
 * opens the dialog, which asks for an ad under the placement "scatter_" plus the prize's id. A
 * GIVEN event for that placement makes the row add one fragment to the cash store; with the dialog
 * open, the ad is also counted in the gaming record and the dialog closes. Balances and the day's
 * counts are therefore set before the screen that reads them is opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cashout/scatter/RedeemGiftItem.h"
#include "cashout/scatter/UIVEXARedeemGift.h"
#include "cashout/scatter/UIVEXARedeemGiftDialog.h"
#include "game/data/VexaGamingEntity.h"
#include "game/event/ECoins.h"
#include "scatter/GiftFixture.h"

namespace {

using Game::RedeemGiftItem;
using Game::UIVEXARedeemGift;
using Game::UIVEXARedeemGiftDialog;
using Norvik::SDK::AD::ADStatus;

constexpr const char* kDialog = "UIRoot/UIVEXARedeemGiftDialog/Panel/";

// Four prizes of 20 or 30 fragments, listed out of Sort order.
const nlohmann::json kGifts = nlohmann::json::parse(R"([
  {"Id": 11, "Sort": 3, "Currency": "PS5", "RedeemCount": 20, "ItemName": "PS5", "Icon": "redeem_gift_ps5"},
  {"Id": 12, "Sort": 1, "Currency": "S21", "RedeemCount": 30, "ItemName": "S21", "Icon": "redeem_gift_s21"},
  {"Id": 13, "Sort": 2, "Currency": "Switch", "RedeemCount": 20, "ItemName": "Switch", "Icon": "redeem_gift_switch"},
  {"Id": 14, "Sort": 4, "Currency": "AirPods", "RedeemCount": 20, "ItemName": "AirPods", "Icon": "redeem_gift_airpods"}
])");

class ScatterList : public GiftTest::GiftFixture {
protected:
    // Runs before the test body, so the lists opened here are built from kGifts and not from the
    // shipped table.
    ScatterList() { UseGifts(kGifts); }

    // Opens the list and waits for every row (one is built a frame).
    std::shared_ptr<UIVEXARedeemGift> OpenList() {
        auto list = Open<UIVEXARedeemGift>();
        EXPECT_TRUE(list);
        if (list) {
            // The wait gives up after 1000, so a list that never fills is still returned, only
            // with fewer rows.
            loop.RunUntil([&] { return list->Rows().size() == kGifts.size(); }, 1000);
        }
        return list;
    }
    // Searches by the prize's name, because the rows stand in Sort order and not in the order of
    // kGifts. A missing row is recorded as a failure without stopping the test, and the result is
    // then null.
    RedeemGiftItem* RowOf(const UIVEXARedeemGift& list, const std::string& name) {
        for (RedeemGiftItem* row : list.Rows()) {
            if (row->RedeemItem().ItemName() == name) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << name;
        return nullptr;
    }
    // Clicks a row's claim button with the pointer (copies share the template's name: a unique one
    // gives the pointer a path).
    void ClickClaim(RedeemGiftItem& row) {
        // The name depends only on the prize, so renaming the row again at a later click gives the
        // same path.
        row.gameObject().SetName("Row" + row.RedeemItem().ItemName());
        Click("UIRoot/UIVEXARedeemGift/Panel/ScrollView/Viewport/Content/Row" + row.RedeemItem().ItemName() +
              "/ClaimButton");
    }
    std::shared_ptr<Game::VexaGamingEntity> Gaming() { return entity->Get<Game::VexaGamingEntity>(); }
};

TEST_F(ScatterList, RowsFollowSortWithRepeatingBackgroundsProgressAndClaim) {
    // The balances put the rows on both sides of the claim limit: 30 - 3 leaves 27 missing, 20 -
    // 8.5 leaves 11.5, and 20 - 10 leaves exactly 10, which is not enough for a claim.
    fx->balances = {{"S21", 3}, {"Switch", 8.5f}, {"PS5", 10}, {"AirPods", 0}};
    auto list = Open<UIVEXARedeemGift>();
    ASSERT_TRUE(list);
    // One row a frame, not all at once.
    EXPECT_LT(list->Rows().size(), kGifts.size());
    loop.RunUntil([&] { return list->Rows().size() == kGifts.size(); }, 1000);
    ASSERT_EQ(list->Rows().size(), kGifts.size());

    struct Expected {
        const char* name;
        const char* background;
        const char* icon;
        const char* progress;
        bool claim;
    };
    // Sort 1 to 4 gives S21, Switch, PS5, AirPods. The three backgrounds repeat, so the fourth
    // row, at index 3, is back at the first one: 3 % 3 + 1 = 1.
    const Expected expected[] = {
        {"S21", "scatter_redeem_title_bg1", "redeem_gift_s21", "3.0/30", true},            // 27 missing
        {"Switch", "scatter_redeem_title_bg2", "redeem_gift_switch", "8.5/20", true},      // 11.5: 11 > 10
        {"PS5", "scatter_redeem_title_bg3", "redeem_gift_ps5", "10.0/20", false},          // exactly 10
        {"AirPods", "scatter_redeem_title_bg1", "redeem_gift_airpods", "0.0/20", true},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        RedeemGiftItem* row = list->Rows()[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(row->Name->text(), e.name);
        ASSERT_TRUE(row->TitleBg->sprite());
        EXPECT_EQ(row->TitleBg->sprite()->name(), e.background);
        ASSERT_TRUE(row->TitleIcon->sprite());
        EXPECT_EQ(row->TitleIcon->sprite()->name(), e.icon);
        // The picture's box takes the width of its own sprite and does not keep one common width.
        EXPECT_EQ(row->TitleIcon->gameObject().rectTransform()->sizeDelta().x, row->TitleIcon->sprite()->width());
        EXPECT_EQ(row->Account->text(), e.progress);
        EXPECT_EQ(row->ClaimButton->Interactable(), e.claim);
        EXPECT_TRUE(row->gameObject().activeInHierarchy());
    }
}

TEST_F(ScatterList, APaidAdOfTheRowsPlacementAddsOneFragmentFliesItAndRedraws) {
    // 8.5 of 20 leaves 11.5 missing; one paid ad brings that to 10.5, where a truncated and an
    // untruncated comparison with 10 give different answers.
    fx->balances = {{"Switch", 8.5f}};
    auto list = OpenList();
    ASSERT_TRUE(list);
    RedeemGiftItem* row = RowOf(*list, "Switch");
    ASSERT_NE(row, nullptr);

    // Not given, or no prize's placement: nothing.
    spy.Clear();
    RaiseAd("scatter_13", ADStatus::CLOSE);
    RaiseAd("scatter_99", ADStatus::GIVEN);
    EXPECT_EQ(fx->balances["Switch"], 8.5f);
    EXPECT_EQ(spy.Count("ECoins"), 0);

    RaiseAd("scatter_13", ADStatus::GIVEN);
    EXPECT_EQ(fx->balances["Switch"], 9.5f);
    const auto* money = spy.Last<Norvik::SDK::FX::FXMoney>("FXMoney");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Currency(), "Switch");
    // The event carries the change and not the new balance of 9.5.
    EXPECT_EQ(money->Money(), 1.0f);
    ASSERT_EQ(spy.Count("ECoins"), 1);
    const auto* coins = spy.Last<Game::Events::ECoins>("ECoins");
    ASSERT_NE(coins, nullptr);
    // These four flags ask for the fragment flight to a target and for neither an addition nor the
    // other animation.
    EXPECT_TRUE(coins->ShowFragAnim);
    EXPECT_TRUE(coins->UseTarget);
    EXPECT_FALSE(coins->Add);
    EXPECT_FALSE(coins->ShowAnim);
    // The fragment flies to the icon of the row that was paid for, so the target is compared by
    // address.
    EXPECT_EQ(coins->TargetObj.Get(), &row->TitleIcon->gameObject());
    EXPECT_EQ(row->Account->text(), "9.5/20");
    // 10.5 missing, compared untruncated.
    EXPECT_TRUE(row->ClaimButton->Interactable());

    // Built again, the same balance truncates to 10 missing: no claim.
    list->Close();
    // Lets the closing finish, so the next opening builds its rows anew instead of meeting the old
    // list.
    loop.RunFrames(2);
    auto again = OpenList();
    ASSERT_TRUE(again);
    EXPECT_FALSE(RowOf(*again, "Switch")->ClaimButton->Interactable());
}

TEST_F(ScatterList, ClaimOpensTheDialogThatCountsTenAdsAPrizeADayUntilLocalMidnight) {
    // S21 needs 30, so ten ads from 0 still leave 20 missing. The row stays claimable throughout,
    // and only the daily count can end the offer.
    fx->balances = {{"S21", 0}, {"AirPods", 0}};
    auto list = OpenList();
    ASSERT_TRUE(list);
    RedeemGiftItem* s21 = RowOf(*list, "S21");
    ASSERT_NE(s21, nullptr);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ClickClaim(*s21);
        auto dialog = ui->GetUI<UIVEXARedeemGiftDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->ItemId(), 12);
        EXPECT_EQ(dialog->AdKey(), "scatter_12");
        EXPECT_EQ(TextAt(std::string(kDialog) + "FragText"), "x1");
        EXPECT_EQ(dialog->m_ScatterIcon->sprite(), s21->TitleIcon->sprite());
        EXPECT_TRUE(Shown(std::string(kDialog) + "ClaimButton"));
        EXPECT_FALSE(Shown(std::string(kDialog) + "TipInfo"));
        // Drops the requests of earlier rounds, so the check sees just the one made by this click.
        ad->asked.clear();
        Click(std::string(kDialog) + "ClaimButton");
        EXPECT_EQ(ad->asked, std::vector<std::string>{"scatter_12"});
        // The test raises the ad's result itself. Two listeners answer it: the row in the list
        // behind adds the fragment, and the dialog closes.
        RaiseAd("scatter_12", ADStatus::GIVEN);
        EXPECT_FALSE(ui->GetUI<UIVEXARedeemGiftDialog>()) << "a paid ad closes the dialog";
    }
    EXPECT_EQ(fx->balances["S21"], 10.0f) << "the row adds one fragment per paid ad";
    EXPECT_EQ(Gaming()->GetFragADCount(12), 10);

    // The eleventh: the notice instead of the offer; another prize still offers.
    ClickClaim(*s21);
    EXPECT_FALSE(Shown(std::string(kDialog) + "ClaimButton"));
    EXPECT_FALSE(Shown(std::string(kDialog) + "NoThanks"));
    EXPECT_TRUE(Shown(std::string(kDialog) + "TipInfo"));
    EXPECT_TRUE(Shown(std::string(kDialog) + "CloseTip"));
    Click(std::string(kDialog) + "CloseTip");
    EXPECT_FALSE(ui->GetUI<UIVEXARedeemGiftDialog>());
    // The limit is counted for each prize: S21 stands at ten while AirPods has no ad yet, and its
    // 20 missing fragments are above ten.
    ClickClaim(*RowOf(*list, "AirPods"));
    EXPECT_TRUE(Shown(std::string(kDialog) + "ClaimButton"));
    ui->GetUI<UIVEXARedeemGiftDialog>()->Close();
    loop.RunFrames(2);

    // After local midnight the day's counts start again.
    SetNow(SpinTest::kDay0 + 86400 + 60);
    // The list and its row have stayed open since the day before, so the fresh count cannot come
    // from building them again.
    ClickClaim(*s21);
    EXPECT_TRUE(Shown(std::string(kDialog) + "ClaimButton"));
    EXPECT_EQ(Gaming()->GetFragADCount(12), 0);
}

// The offer is decided once at the opening, from the day's count and the missing fragments.
TEST_F(ScatterList, DialogOffersAnAdOnlyBelowTheDailyLimitAndAboveTenMissing) {
    struct Case {
        float missing;
        int adsToday;
        bool offer;
    };
    // The first three cases sit around the limit of ten missing, the last two around the tenth ad.
    // With 10.5 the dialog still offers, because it compares the float as it was handed over,
    // where a newly built row would cut it to 10.
    const Case cases[] = {{11, 0, true}, {10.5f, 0, true}, {10, 0, false}, {20, 9, true}, {20, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.missing << " missing, " << c.adsToday << " ads");
        // The cases share one record, so the count left by the case before is removed first.
        Gaming()->ClearFragADCount();
        if (c.adsToday > 0) {
            Gaming()->AddFragADCount(12, c.adsToday);
        }
        // Opened without a list row, so the missing count can be chosen freely. The arguments go
        // by position: prize id, placement, picture (null here) and missing fragments.
        ui->OpenUI<UIVEXARedeemGiftDialog>(Norvik::Extra::UI::Args{int32_t{12}, std::string("scatter_12"),
                                                                    std::shared_ptr<const Scene::Sprite>(), c.missing});
        loop.RunFrames(2);
        EXPECT_EQ(Shown(std::string(kDialog) + "ClaimButton"), c.offer);
        EXPECT_EQ(Shown(std::string(kDialog) + "TipInfo"), !c.offer);
        EXPECT_EQ(Shown(std::string(kDialog) + "CloseTip"), !c.offer);
        ui->GetUI<UIVEXARedeemGiftDialog>()->Close();
        loop.RunFrames(2);
    }
}

TEST_F(ScatterList, NoThanksShowsAfterThreeSecondsOfRealTimeAndClosesWithoutAnAd) {
    loop.SetTimeScale(0);  // game time stands still; the wait is in real time
    ui->OpenUI<UIVEXARedeemGiftDialog>(Norvik::Extra::UI::Args{int32_t{12}, std::string("scatter_12"),
                                                                std::shared_ptr<const Scene::Sprite>(), 20.0f});
    loop.RunFrames(2);
    EXPECT_FALSE(Shown(std::string(kDialog) + "NoThanks"));
    // 2900 and then 200 more stand on either side of three seconds, so the button may come neither
    // early nor much too late.
    loop.Advance(2900);
    EXPECT_FALSE(Shown(std::string(kDialog) + "NoThanks"));
    loop.Advance(200);
    EXPECT_TRUE(Shown(std::string(kDialog) + "NoThanks"));
    Click(std::string(kDialog) + "NoThanks");
    EXPECT_FALSE(ui->GetUI<UIVEXARedeemGiftDialog>());
    // Leaving this way asks for no ad, and so nothing is added to the day's count either.
    EXPECT_TRUE(ad->asked.empty());
    EXPECT_EQ(Gaming()->GetFragADCount(12), 0);
}

// A dialog opened with fewer than two arguments keeps nothing and offers nothing.
TEST_F(ScatterList, DialogWithTooFewArgumentsOffersNothing) {
    // The id alone is one argument short. The dialog still opens, but it has no placement to
    // listen for, so the paid ad raised below must leave it open.
    ui->OpenUI<UIVEXARedeemGiftDialog>(Norvik::Extra::UI::Args{int32_t{12}});
    loop.RunFrames(2);
    auto dialog = ui->GetUI<UIVEXARedeemGiftDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->AdKey(), "");
    EXPECT_FALSE(Shown(std::string(kDialog) + "NoThanks"));
    RaiseAd("", ADStatus::GIVEN);
    EXPECT_TRUE(ui->GetUI<UIVEXARedeemGiftDialog>());
}

}  // namespace
