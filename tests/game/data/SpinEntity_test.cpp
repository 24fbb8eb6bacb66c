/*
 * Checks the spin record: its file text, the save made by its operations, and the day rule for the
 * free spin. The tests act on the live record in spin_ and read the result back from the file
 * through Stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/RecordFolder.h"
#include "game/data/SpinEntity.h"

namespace {

using Game::SpinEntity;

class SpinRecord : public ::testing::Test, protected GameTest::RecordFolder {
protected:
    std::shared_ptr<SpinEntity> spin_ = entity_->Get<SpinEntity>();
};

TEST_F(SpinRecord, FreshTextKeepsTheMemberOrderWithIdLast) {
    EXPECT_EQ(FileText("SpinEntity_1"),
              GameTest::kBom +
                  R"({"LastTimeStampDays":0,"SpinTimes":0,"RewardList":[],"SpinRewardTick":0,"RewardCount":0,)"
                  R"("LastVexaSpinTimeStamp":0,"VexaSpinTimeStamp":0,"RealFragCount":0,"FragEmail":null,"Id":1})");
}

TEST_F(SpinRecord, EveryOperationSavesAtOnce) {
    spin_->AddSpinRewardTick(130);
    // The tick balance takes negative amounts: 130 - 100 leaves the 30 that is read back below.
    spin_->AddSpinRewardTick(-100);  // spending
    spin_->SetVexaSpinTimeStamp(1'700'000'000);
    spin_->UpdateFreeTimeStamp(1'700'000'000);
    spin_->SpinOnce();
    spin_->SpinOnce();
    spin_->SureGainOtherReward(7);
    auto stored = Stored<SpinEntity>();
    EXPECT_EQ(stored->SpinRewardTick, 30);
    EXPECT_EQ(stored->VexaSpinTimeStamp, 1'700'000'000);
    // The free stamp is kept as a whole day number, here 19675, so the time of day is lost.
    EXPECT_EQ(stored->LastTimeStampDays, 1'700'000'000 / 86400);
    EXPECT_EQ(stored->SpinTimes, 2);
    EXPECT_EQ(stored->RewardList, std::vector<int32_t>{7});

    spin_->ClearTimes();
    stored = Stored<SpinEntity>();
    EXPECT_EQ(stored->SpinTimes, 0);
    EXPECT_TRUE(stored->RewardList.empty());
}

TEST_F(SpinRecord, NeedsAnAdOnTheDayOfTheFreeStamp) {
    constexpr int64_t kDay = 86400;
    spin_->UpdateFreeTimeStamp(19000 * kDay + 5);
    // Both times fall in day 19000, so the free spin counts as used up to the day's last second.
    // One second later day 19001 begins and no ad is needed.
    EXPECT_TRUE(spin_->IsNeedAd(19000 * kDay + kDay - 1));
    EXPECT_FALSE(spin_->IsNeedAd(19001 * kDay));
}

}  // namespace
