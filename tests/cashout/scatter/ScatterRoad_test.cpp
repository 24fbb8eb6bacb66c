#include <gtest/gtest.h>

#include <string>

#include "collect/CollectBoot.h"
#include "scatter/ScatterProbe.h"
#include "services/ad/ADEvent.h"

namespace {

class ScatterRoad : public CollectTest::CollectBoot {
protected:
    std::vector<ScatterTest::GiftRowView> Rows() {
        auto rows = ScatterTest::ReadGiftList(boot_->core()->Services());
        EXPECT_TRUE(rows.has_value()) << "the prize list is not open";
        return rows.value_or(std::vector<ScatterTest::GiftRowView>{});
    }
};

// In the booted game: the spin screen's fragment button opens the list of every prize of the shipped
// table over the cash store's fragment balances, and a paid ad of a prize's dialog pays into the store
// and is counted in the gaming record.
TEST_F(ScatterRoad, FromTheSpinScreenAPaidAdPaysOneFragmentIntoTheStore) {
    BootGame();
    world_->native->SetBool("hasReward", true);
    SetBalance("Switch", 12);
    ASSERT_TRUE(OpenScreen("UIVexaSpin"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVexaSpin/Panel/BtnFrag"));
    world_->loop.RunUntil([&] { return ScreenOpen("UIVEXARedeemGift"); }, 5000);
    world_->loop.RunFrames(12);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[2].name, "Switch");
    EXPECT_EQ(rows[2].progress, "12.0/200");
    EXPECT_EQ(rows[2].icon, "redeem_gift_switch");

    ASSERT_TRUE(ScatterTest::ClickClaim(boot_->core()->Services(), 2));
    world_->loop.RunFrames(3);
    ASSERT_TRUE(ScreenOpen("UIVEXARedeemGiftDialog"));
    ASSERT_TRUE(CollectTest::ClickAt("UIVEXARedeemGiftDialog/Panel/ClaimButton"));
    world_->loop.RunFrames(3);
    EXPECT_EQ(world_->native->CallsOf("showReward").size(), 1u);
    boot_->core()->Events().Call(
        Norvik::SDK::AD::ADEvent("scatter_3", "scatter_3", {}, Norvik::SDK::AD::ADStatus::GIVEN, std::nullopt));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(ScreenOpen("UIVEXARedeemGiftDialog"));
    EXPECT_FLOAT_EQ(Fx()->GetCurrentCash("Switch"), 13);
    EXPECT_EQ(Rows()[2].progress, "13.0/200");
    EXPECT_NE(RecordText("VexaGamingEntity_1").find(R"("FragAdDic":[{"Key":3,"Value":1}])"), std::string::npos)
        << RecordText("VexaGamingEntity_1");

    ASSERT_TRUE(CollectTest::ClickAt("UIVEXARedeemGift/Panel/BtnReturn"));
    world_->loop.RunFrames(3);
    EXPECT_FALSE(ScreenOpen("UIVEXARedeemGift"));
}

}  // namespace
