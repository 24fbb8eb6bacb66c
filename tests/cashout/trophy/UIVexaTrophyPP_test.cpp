#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "collect/CollectBoot.h"
#include "services/ad/ADEvent.h"
#include "trophy/TrophyProbe.h"

namespace {

using CollectTest::CollectBoot;

class TrophyBoot : public CollectBoot {
protected:
    App::Container& Services() { return boot_->core()->Services(); }
    // The cash events the screen sent, as the panels they raised name them.
    std::vector<std::string> PanelsRaised() {
        std::vector<std::string> names;
        for (const auto& call : spy_->Calls()) {
            const auto* panel = std::any_cast<CollectTest::FXPanel>(&call.payload);
            if (call.name == CollectTest::FXPanel::EventName && panel != nullptr) {
                names.push_back(panel->Data().Name());
            }
        }
        return names;
    }
    // Collects slot index with the pointer and lets the collect panel it raised go.
    void Take(int index) {
        ASSERT_TRUE(TrophyTest::ClickSlot(Services(), index)) << "slot " << index;
        world_->loop.RunFrames(3);
        if (PanelOpen()) {
            ASSERT_TRUE(CollectTest::ClickPanel("Panel/BtnNoThanks"));
            world_->loop.RunFrames(3);
        }
    }
};

TEST_F(TrophyBoot, FourFreeGiftsACycleThenAnAdPerGift) {
    BootGame();
    world_->native->SetBool("hasReward", true);
    ASSERT_TRUE(OpenScreen("UIVexaTrophyPP"));
    for (int i = 0; i < 9; ++i) {
        auto slot = TrophyTest::ReadSlot(Services(), i);
        ASSERT_TRUE(slot.has_value());
        EXPECT_TRUE(slot->clickable);
        EXPECT_FALSE(slot->rewarded);
        EXPECT_EQ(slot->amount.rfind('$', 0), 0u) << "slot " << i << " shows an amount: " << slot->amount;
    }
    for (int i : {0, 3, 5, 8}) {
        Take(i);
    }
    EXPECT_EQ(PanelsRaised(), (std::vector<std::string>{"GiftPP1", "GiftPP4", "GiftPP6", "GiftPP9"}));
    auto taken = TrophyTest::ReadSlot(Services(), 3);
    ASSERT_TRUE(taken.has_value());
    EXPECT_FALSE(taken->clickable);
    EXPECT_TRUE(taken->rewarded);
    EXPECT_TRUE(RewardAdsAsked().empty());

    // The fifth asks for an ad under its own event; a completed ad of another slot collects nothing.
    ASSERT_TRUE(TrophyTest::ClickSlot(Services(), 1));
    world_->loop.RunFrames(3);
    EXPECT_EQ(RewardAdsAsked(), (std::vector<std::string>{"GiftPP2"}));
    auto& events = boot_->core()->Events();
    events.Call(Norvik::SDK::AD::ADEvent("GiftPP3", "GiftPP3", {}, Norvik::SDK::AD::ADStatus::GIVEN, std::nullopt));
    world_->loop.RunFrames(3);
    EXPECT_TRUE(TrophyTest::ReadSlot(Services(), 1)->clickable);
    EXPECT_TRUE(TrophyTest::ReadSlot(Services(), 2)->clickable);
    EXPECT_EQ(PanelsRaised().size(), 4u);
}

struct CloseCase {
    const char* name;
    int collections;
    const char* record;  // the stored text; nullptr: as left by the collections
};
const CloseCase kCloses[] = {
    {"AtFourTheCycleEnds", 4, "\xEF\xBB\xBF" R"({"NextTrophyRemainTicks":300,"TrophyPPMoneyDic":[],"TrophyPPClickCount":0,"Id":1})"},
    {"AtThreeTheCycleStays", 3, nullptr},
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class TrophyCloseTest : public TrophyBoot, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TrophyCloseTest, ClosingFlushesOnlyAfterFourCollections) {
    const CloseCase& c = GetParam();
    BootGame();
    ASSERT_TRUE(OpenScreen("UIVexaTrophyPP"));
    for (int i = 0; i < c.collections; ++i) {
        Take(i);
    }
    const std::string before = RecordText("TimeGiftEntity_1");
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaTrophyPP/Panel/BtnClose2"));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(ScreenOpen("UIVexaTrophyPP"));
    EXPECT_EQ(RecordText("TimeGiftEntity_1"), c.record != nullptr ? std::string(c.record) : before);
    if (c.record == nullptr) {
        // The next opening shows the collected slots.
        ASSERT_TRUE(OpenScreen("UIVexaTrophyPP"));
        EXPECT_TRUE(TrophyTest::ReadSlot(Services(), c.collections - 1)->rewarded);
        EXPECT_FALSE(TrophyTest::ReadSlot(Services(), c.collections)->rewarded);
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, TrophyCloseTest, ::testing::ValuesIn(kCloses),
                         [](const ::testing::TestParamInfo<CloseCase>& param) { return param.param.name; });

// The redeem SDK closed: no decision for any slot. The slots show no amount but stay clickable, and a
// click still collects (the cash service is asked afresh).
TEST_F(TrophyBoot, WithoutADecisionASlotShowsNoAmountAndStaysClickable) {
    BootGame(false);
    ASSERT_TRUE(OpenScreen("UIVexaTrophyPP"));
    auto slot = TrophyTest::ReadSlot(Services(), 0);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->amount, "");
    EXPECT_TRUE(slot->clickable);
    Take(0);
    EXPECT_TRUE(TrophyTest::ReadSlot(Services(), 0)->rewarded);
    EXPECT_NE(RecordText("TimeGiftEntity_1").find(R"("TrophyPPClickCount":1)"), std::string::npos);
}

}  // namespace
