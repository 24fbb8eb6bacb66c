/*
 * Checks the time gift record: its file text, the names kept per slot, the flush that starts a new
 * round, and the countdown, which is saved only on request. The tests compare the live record in
 * gift_ with what Stored reads from the file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/RecordFolder.h"
#include "game/data/TimeGiftEntity.h"

namespace {

using Game::TimeGiftEntity;

class TimeGiftRecord : public ::testing::Test, protected GameTest::RecordFolder {
protected:
    std::shared_ptr<TimeGiftEntity> gift_ = entity_->Get<TimeGiftEntity>();
};

TEST_F(TimeGiftRecord, FreshTextSlotsAndFlush) {
    EXPECT_EQ(FileText("TimeGiftEntity_1"),
              GameTest::kBom +
                  R"({"NextTrophyRemainTicks":0,"TrophyPPMoneyDic":[],"TrophyPPClickCount":0,"Id":1})");

    gift_->ModifyTrophyPPClickCount(4);
    gift_->GainPP(2, "GiftPP2");
    gift_->GainPP(2, "GiftPP5");  // the last name stays
    std::string name;
    EXPECT_TRUE(gift_->TryGetGainPP(2, name));
    EXPECT_EQ(name, "GiftPP5");
    // A slot that was never filled gives false, so the name must not be used without looking at
    // the result.
    EXPECT_FALSE(gift_->TryGetGainPP(3, name));
    // The map is written as a list of Key and Value pairs, and slot 2 appears once although it was
    // filled twice.
    EXPECT_EQ(FileText("TimeGiftEntity_1"),
              GameTest::kBom +
                  R"({"NextTrophyRemainTicks":0,"TrophyPPMoneyDic":[{"Key":2,"Value":"GiftPP5"}],)"
                  R"("TrophyPPClickCount":4,"Id":1})");

    // Starts a new round in one saved step: the countdown goes to 300, and the names and the click
    // count are emptied.
    gift_->FlushTrophy();
    auto stored = Stored<TimeGiftEntity>();
    EXPECT_EQ(stored->NextTrophyRemainTicks, 300);
    EXPECT_TRUE(stored->TrophyPPMoneyDic.empty());
    EXPECT_EQ(stored->TrophyPPClickCount, 0);
}

TEST_F(TimeGiftRecord, CountdownTicksAreSavedOnlyWhenAsked) {
    // With false the value changes in memory alone, so the file still reads 0 until a call with
    // true writes 60.
    gift_->SetNetTrophyMoneyTicks(120, false);
    EXPECT_EQ(gift_->NextTrophyRemainTicks, 120);
    EXPECT_EQ(Stored<TimeGiftEntity>()->NextTrophyRemainTicks, 0);
    gift_->SetNetTrophyMoneyTicks(60, true);
    EXPECT_EQ(Stored<TimeGiftEntity>()->NextTrophyRemainTicks, 60);
}

}  // namespace
