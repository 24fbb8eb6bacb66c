#include <gtest/gtest.h>

#include <string>

#include "game/consts/GameConst.h"
#include "services/ad/ADEvent.h"
#include "shop/ShopBoot.h"

namespace {

using ShopTest::ShopBoot;

// The server lists the game's own task rewards among its PayPal items, so the PayPal shop list names
// them twice; one paid ad still advances their order one step.
TEST_F(ShopBoot, AnItemListedTwiceAdvancesItsOrderOnceAnAd) {
    BootGame();
    int listed = 0;
    for (const auto& item : Game::GameConst::GetShopPPMayShowItems()) {
        listed += item.name == Game::GameConst::VexaItemNameTaskReward1 ? 1 : 0;
    }
    ASSERT_EQ(listed, 2) << "the server no longer lists the task reward: this test shows nothing";
    auto order = AddOrder(Game::GameConst::VexaItemNameTaskReward1, Now() + 600);
    spy_->Clear();
    boot_->core()->Events().Call(
        Norvik::SDK::AD::ADEvent("RedeemAD", "RedeemAD", {}, Norvik::SDK::AD::ADStatus::GIVEN, std::nullopt));
    world_->loop.RunFrames(2);
    EXPECT_EQ(Shop()->GetRedeem("PayPal", Game::GameConst::VexaItemNameTaskReward1)->AdNumber_Condi, 1);
    EXPECT_EQ(spy_->Count("EventRedeemAdNumberRefresh"), 1);
}

}  // namespace
