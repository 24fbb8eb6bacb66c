/*
 * Drives the ticket shop and its two reward pop-ups through real clicks, then checks the bus
 * calls, the fake store's balances and the saved record. Tickets spent in the shop come from the
 * spin record, while cash prizes go through the store. A test sets the ticket count, opens the
 * shop, buys an offer and reads the calls made since that click. Their order is part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpinFixture.h"
#include "game/data/CurrencyType.h"
#include "game/event/ECoins.h"
#include "game/event/EventTipMessage.h"
#include "minigames/spin/ItemSpinRedeem.h"
#include "minigames/spin/UISpinRedeemReward.h"
#include "minigames/spin/UISpinTickRedeem.h"
#include "minigames/spin/UIVexaSpinReward.h"
#include "platform/ui/Text.h"

namespace {

using Norvik::SDK::FX::FXMoney;

constexpr const char* kShop = "UIRoot/UISpinTickRedeem/Panel/";

// Adds shop helpers to the spin fixture. Rows are addressed by offer index, which is also the
// index into Items() and RewardInfos().
class TicketShop : public SpinTest::SpinFixture {
protected:
    // The record is filled before the screen opens, so the shop starts from this ticket count.
    std::shared_ptr<Game::UISpinTickRedeem> OpenShop(int64_t ticks) {
        auto record = entity->Get<Game::SpinEntity>();
        record->SpinRewardTick = ticks;
        record->UpdateEntity();
        auto shop = Open<Game::UISpinTickRedeem>();
        loop.Advance(400);  // the panel has slid in
        EXPECT_TRUE(shop);
        return shop;
    }
    // Clearing the spy first limits Calls() to what this one click caused.
    void Buy(int offer) {
        spy.Clear();
        Click(std::string(kShop) + "Items/Item" + std::to_string(offer) + "/BtnRedeem");
    }
    std::string TickLabel() {
        return Find(std::string(kShop) + "LabelTick/title")->GetComponent<::UI::Text>()->text();
    }
    // The bus calls as "name currency amount" for money events, else the name.
    std::vector<std::string> Calls() const {
        // The pointer form of any_cast gives null for another payload type, so each call falls
        // through to the branch that fits. Amounts are cut to whole numbers. A coins event reads
        // "frag" only when ShowFragAnim is its one set flag of the three, else "?".
        std::vector<std::string> out;
        for (const auto& c : spy.Calls()) {
            if (const auto* m = std::any_cast<FXMoney>(&c.payload)) {
                out.push_back(c.name + " " + m->Currency() + " " + std::to_string(static_cast<int>(m->Money())));
            } else if (const auto* coins = std::any_cast<Game::Events::ECoins>(&c.payload)) {
                out.push_back(c.name + (coins->ShowFragAnim && !coins->ShowAnim && !coins->Add ? " frag" : " ?"));
            } else {
                out.push_back(c.name);
            }
        }
        return out;
    }
};

TEST_F(TicketShop, RowsShowTheFourOffersInOrder) {
    auto shop = OpenShop(0);
    const std::vector<std::string> titles{"$10000 PP", "$30000 PP", "$10000 AM", "Lucky Rewards\n1 Puzzle"};
    const std::vector<std::string> prices{"500", "800", "500", "100"};
    // Stops the test before the loop and the Items()[3] access below could index past a shorter
    // list.
    ASSERT_EQ(shop->Items().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const std::string row = std::string(kShop) + "Items/Item" + std::to_string(i) + "/";
        EXPECT_EQ(Find(row + "Title")->GetComponent<::UI::Text>()->text(), titles[i]);
        EXPECT_EQ(Find(row + "BtnRedeem/title")->GetComponent<::UI::Text>()->text(), prices[i]);
    }
    EXPECT_EQ(shop->Items()[3]->RewardType(), "PIN_FRAG");
}

TEST_F(TicketShop, CashOffersPayThroughTheStoreAndSpendTheRecordsTickets) {
    struct Case {
        int offer;
        int64_t ticks;
        std::vector<std::string> calls;
        const char* currency;
        float paid;
    };
    // The calls give the order: the prize is paid before the tickets are taken. The second case
    // leaves change, 1000 - 800 = 200; the first spends its tickets to zero.
    const Case cases[] = {
        {0, 500, {"FXMoney PayPal 10000", "FXMoney SPIN_TICK -500"}, "PayPal", 10000},
        {1, 1000, {"FXMoney PayPal 30000", "FXMoney SPIN_TICK -800"}, "PayPal", 30000},
        {2, 600, {"FXMoney Amazon 10000", "FXMoney SPIN_TICK -500"}, "Amazon", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        // Two offers pay PayPal, so without this the second would find 40000 instead of 30000.
        fx->balances.clear();
        auto shop = OpenShop(c.ticks);
        Buy(c.offer);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_FLOAT_EQ(fx->balances[c.currency], c.paid);
        // Uses count because operator[] would create the very entry that must be absent.
        EXPECT_EQ(fx->balances.count("SPIN_TICK"), 0u);  // the store's tickets are left alone
        const int64_t left = c.ticks - shop->RewardInfos()[c.offer].Price;
        // Stored() reads through a new entity manager, so this sees what was saved and not just
        // the live record.
        EXPECT_EQ(Stored()->SpinRewardTick, left);
        EXPECT_EQ(TickLabel(), std::to_string(left));
        // Each case needs a newly opened shop that starts from its own ticket count.
        ui->CloseUI(shop->UIName(), {});
        loop.RunFrames(2);
    }
}

TEST_F(TicketShop, TheFragmentOfferPaysARandomPrizeAndShowsIt) {
    // The fixture leaves the prize null when the gift table is empty, and the lines below
    // dereference it.
    ASSERT_NE(vexa->prize_, nullptr);
    auto shop = OpenShop(100);
    Buy(3);
    const std::string prize = cfg::Game::ToString(vexa->prize_->Currency());
    // One purchase raises four calls in a fixed order. The first comes from the fake redeem
    // controller paying the prize, and the tickets are taken last. Holding exactly the price is
    // enough: 100 - 100 leaves 0.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FXMoney " + prize + " 1", "FXMoney PIN_FRAG 1", "ECoins frag",
                                                 "FXMoney SPIN_TICK -100"}));
    EXPECT_EQ(Stored()->SpinRewardTick, 0);
    auto shown = ui->GetUI<Game::UISpinRedeemReward>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Item(), vexa->prize_);
    EXPECT_EQ(shown->Count(), 1);
    ASSERT_TRUE(shown->m_icon->sprite());
    EXPECT_EQ(shown->m_icon->sprite()->name(), vexa->prize_->Icon());
    EXPECT_TRUE(shown->m_icon->gameObject().activeSelf());
}

TEST_F(TicketShop, TooFewTicketsOnlyTip) {
    // One ticket short of the cheapest offer, which costs 100, so all four must be refused.
    auto shop = OpenShop(99);
    for (int offer : {0, 1, 2, 3}) {
        Buy(offer);
        // The tip being the only call means that no money event was raised.
        EXPECT_EQ(Calls(), std::vector<std::string>{"EventTipMessage"}) << offer;
        const auto* tip = spy.Last<Game::Events::EventTipMessage>("EventTipMessage");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->Message, "Not enough ticks to receive reward!");
    }
    EXPECT_EQ(Stored()->SpinRewardTick, 99);
    EXPECT_TRUE(fx->balances.empty());
    EXPECT_FALSE(ui->IsExistUI("UISpinRedeemReward", true));
}

TEST_F(TicketShop, CloseSlidesThePanelOutFirst) {
    auto shop = OpenShop(0);
    Click(std::string(kShop) + "BtnClose");
    // The click alone must not remove the screen: it still exists here and is gone once the slide
    // has had its 400 ms.
    EXPECT_TRUE(ui->IsExistUI("UISpinTickRedeem", true));
    loop.Advance(400);
    EXPECT_FALSE(ui->IsExistUI("UISpinTickRedeem", true));
}

// A prize the table does not have, or whose sprite the atlas lacks, shows no icon.
TEST_F(TicketShop, FragmentPopUpWithoutARowOrSpriteShowsNoIcon) {
    cfg::Game::RedeemGiftConfig unknown;  // Id 0: no such row
    struct Case {
        const char* name;
        const cfg::Game::RedeemGiftConfig* row;
        bool dropAtlas;
    };
    // The third case passes a real prize, so the absent atlas is its only difference. It comes
    // last because the atlas is not put back.
    const Case cases[] = {{"no row", nullptr, false}, {"row not in the table", &unknown, false},
                          {"no atlas", vexa->prize_, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dropAtlas) {
            atlas->atlas = nullptr;
        }
        // Made anew for each case, so an error logged by one case is not counted against the next.
        Core::LogCapture log;
        ui->OpenUI<Game::UISpinRedeemReward>(Norvik::Extra::UI::Args{c.row, int32_t{1}});
        loop.RunFrames(2);
        auto shown = ui->GetUI<Game::UISpinRedeemReward>();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->m_icon->gameObject().activeSelf());
        EXPECT_FALSE(log.Any(Core::LogLevel::Error));
        Click("UIRoot/UISpinRedeemReward/Background");
        EXPECT_FALSE(ui->IsExistUI("UISpinRedeemReward", true));
    }
}

TEST_F(TicketShop, RewardPopUpCreditsTheRecordThenTheStore) {
    entity->Get<Game::SpinEntity>()->SpinRewardTick = 5;
    // Stays -1 if no money event arrives, which sets that apart from an event that came too early.
    int64_t recordAtEvent = -1;
    auto sub = events->Register<FXMoney>([&](const std::any&) {
        // Samples the record while the event is being delivered. Seeing 35, which is 5 + 30, means
        // the record was credited before the store raised its event; the other order would give 5.
        recordAtEvent = entity->Get<Game::SpinEntity>()->SpinRewardTick;
    });
    ui->OpenUI<Game::UIVexaSpinReward>(Norvik::Extra::UI::Args{int32_t{30}});
    loop.RunFrames(2);
    EXPECT_EQ(Find("UIRoot/UIVexaSpinReward/Panel/TxtAmount")->GetComponent<::UI::Text>()->text(), "x30");
    spy.Clear();
    Click("UIRoot/UIVexaSpinReward/Panel/BtnClaim");
    EXPECT_EQ(Calls(), std::vector<std::string>{"FXMoney SPIN_TICK 30"});
    EXPECT_EQ(recordAtEvent, 35);
    EXPECT_EQ(Stored()->SpinRewardTick, 35);
    // Unlike a purchase, a claim adds the tickets to the store's balance as well as to the record.
    EXPECT_FLOAT_EQ(fx->balances["SPIN_TICK"], 30);
    EXPECT_FALSE(ui->IsExistUI("UIVexaSpinReward", true));
}

}  // namespace
