/*
 * Checks the shop record: its exact file text, the wallet countdown stamps, the redeem orders, the
 * coupons and the state derived from an order's stamps. Orders live in one map under a key made of
 * platform and item, and the update calls change an order only when that key exists. Which calls
 * save is part of what is tested. To see it, a test changes Coupon in memory, makes a call, and
 * reads the file through Stored: the new number is there only if the call saved.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/RecordFolder.h"
#include "game/data/ShopEntity.h"

namespace {

using Game::ERedeemState;
using Game::RedeemData;
using Game::ShopEntity;

class ShopRecord : public ::testing::Test, protected GameTest::RecordFolder {
protected:
    std::shared_ptr<ShopEntity> shop_ = entity_->Get<ShopEntity>();

    // Sets just the item name and the ad window stamp. The other fields keep their defaults, so
    // passing 0 for condi gives an order without any stamp.
    static std::shared_ptr<RedeemData> Order(const char* item, int64_t condi) {
        auto order = std::make_shared<RedeemData>();
        order->ItemName = item;
        order->ExchangeTicksCondi = condi;
        return order;
    }
};

TEST_F(ShopRecord, FreshAndFilledTexts) {
    EXPECT_EQ(
        FileText("ShopEntity_1"),
        GameTest::kBom +
            R"({"PPEmail":null,"AmEmail":null,"PPWalletPreFinishTimeStamp":0,"AMWalletPreFinishTimeStamp":0,)"
            R"("IsUsedCashOutAllAM":false,"IsUsedCashoutAllPP":false,"Coupon":0,"PaypalShopTutorial":false,)"
            R"("RedeemDatas":{},"Id":1})");
    // The address is still null here; further down an empty one gives the same answer, although
    // the file keeps the two apart as null and "".
    EXPECT_FALSE(shop_->IsFilledPPEmail());

    auto order = Order("g1", 1700000000);
    order->RedeemCashAmount = 10;
    shop_->AddRedeem("PayPal", order);
    shop_->UpdatePPEmail("");
    EXPECT_FALSE(shop_->IsFilledPPEmail());  // empty counts as none
    shop_->UpdateAMEmail("a@b.cd");
    EXPECT_TRUE(shop_->IsFilledAMEmail());
    EXPECT_EQ(
        FileText("ShopEntity_1"),
        GameTest::kBom +
            R"({"PPEmail":"","AmEmail":"a@b.cd","PPWalletPreFinishTimeStamp":0,"AMWalletPreFinishTimeStamp":0,)"
            R"("IsUsedCashOutAllAM":false,"IsUsedCashoutAllPP":false,"Coupon":0,"PaypalShopTutorial":false,)"
            R"("RedeemDatas":{"PayPal_g1":{"ItemName":"g1","ExchangeTicksActiveOrder":0,"ExchangeTicksDisapper":0,)"
            R"("ExchangeTicksCondi":1700000000,"AdNumber_Condi":0,"AdNumberFastter":0,"RedeemCashAmount":10.0}},)"
            R"("Id":1})");
    // Reads the order back through a second manager, which shows that the text above can be parsed
    // again and not just written.
    EXPECT_EQ(Stored<ShopEntity>()->GetRedeem("PayPal", "g1")->ExchangeTicksCondi, 1700000000);
}

TEST_F(ShopRecord, WalletCountdownStartsOnceAndASetStampIsNotSavedAgain) {
    // The first call finds 0 and stores 500; the later call with 900 finds a stamp already set and
    // changes nothing.
    shop_->TryPPWalletPreFinishTimeStamp(500);
    shop_->Coupon = 9;  // in memory only: shows whether the next call saves
    shop_->TryPPWalletPreFinishTimeStamp(900);
    EXPECT_EQ(shop_->PPWalletPreFinishTimeStamp, 500);
    // The file still holds 0 and not 9, so the second call returned without saving.
    EXPECT_EQ(Stored<ShopEntity>()->Coupon, 0);
    shop_->TryAMWalletPreFinishTimeStamp(700);
    EXPECT_EQ(Stored<ShopEntity>()->AMWalletPreFinishTimeStamp, 700);
    EXPECT_EQ(Stored<ShopEntity>()->PPWalletPreFinishTimeStamp, 500);
}

TEST_F(ShopRecord, OrdersAreKeyedReplacedAndUpdatedOnlyWhenPresent) {
    EXPECT_EQ(ShopEntity::GetKey("PayPal", "g1"), "PayPal_g1");
    EXPECT_EQ(shop_->GetRedeem("PayPal", "g1"), nullptr);

    auto first = Order("g1", 100);
    first->AdNumber_Condi = 2;
    shop_->AddRedeem("PayPal", first);
    EXPECT_TRUE(shop_->IsRedeem("PayPal", "g1"));
    // The platform is part of the key, so the same item name under another platform is a different
    // order.
    EXPECT_FALSE(shop_->IsRedeem("Amazon", "g1"));
    shop_->AddRedeem("PayPal", Order("g1", 0));  // replaces the whole order
    // The first order had 2 here. The 0 comes from the new order's default, so nothing of the old
    // one is merged in.
    EXPECT_EQ(shop_->GetRedeem("PayPal", "g1")->AdNumber_Condi, 0);
    EXPECT_FALSE(shop_->IsRedeem("PayPal", "g1"));  // no ad window

    shop_->UpdateCondiTime("PayPal", "g1", 300);
    shop_->UpdateActiveOrderTime("PayPal", "g1", 400);
    shop_->UpdateDisappearTime("PayPal", "g1", 500);
    shop_->GetRedeem("PayPal", "g1")->AdNumberFastter = 3;
    // This call saves the whole order, so a count of 3 left in place would reach the file along
    // with the 450. The stored 0 shows that the reset clears it.
    shop_->ResetActiveOrderState("PayPal", "g1", 450);
    auto stored = Stored<ShopEntity>()->GetRedeem("PayPal", "g1");
    EXPECT_EQ(stored->ExchangeTicksCondi, 300);
    EXPECT_EQ(stored->ExchangeTicksActiveOrder, 450);
    EXPECT_EQ(stored->ExchangeTicksDisapper, 500);
    EXPECT_EQ(stored->AdNumberFastter, 0);

    // Clears the active and disappear stamps together, which takes the order back to its ad window
    // at 300.
    shop_->ResetRedeem("PayPal", "g1");
    stored = Stored<ShopEntity>()->GetRedeem("PayPal", "g1");
    EXPECT_EQ(stored->ExchangeTicksActiveOrder, 0);
    EXPECT_EQ(stored->ExchangeTicksDisapper, 0);
    EXPECT_EQ(stored->ExchangeTicksCondi, 300);  // the ad window stays

    // Without an order the updates neither make one nor save.
    shop_->Coupon = 4;
    // Coupon was just set to 4 in memory. If one of these three calls saved, the file would show 4
    // instead of 0.
    shop_->ResetActiveOrderState("PayPal", "g2", 1);
    shop_->UpdateCondiTime("PayPal", "g2", 1);
    shop_->ResetRedeem("PayPal", "g2");
    EXPECT_EQ(shop_->GetRedeem("PayPal", "g2"), nullptr);
    EXPECT_EQ(Stored<ShopEntity>()->Coupon, 0);

    // Removal saves in either case.
    shop_->RemoveRedeem("PayPal", "g2");
    EXPECT_EQ(Stored<ShopEntity>()->Coupon, 4);
    shop_->RemoveRedeem("PayPal", "g1");
    EXPECT_TRUE(Stored<ShopEntity>()->RedeemDatas.empty());
}

TEST_F(ShopRecord, CouponsAndFlags) {
    shop_->AddCoupon(2);
    // A balance of 2 cannot pay 3: the call returns false and takes nothing, not even a part.
    EXPECT_FALSE(shop_->UseCoupon(3));
    EXPECT_EQ(shop_->Coupon, 2);
    shop_->AddCoupon(3);
    // Now 2 + 3 = 5 covers the price and 2 remain in memory, while the file keeps the 5 that the
    // last AddCoupon saved.
    EXPECT_TRUE(shop_->UseCoupon(3));
    EXPECT_EQ(shop_->Coupon, 2);
    EXPECT_EQ(Stored<ShopEntity>()->Coupon, 5);  // a use is not saved

    // Sets the AM flag alone; the similarly named PP flag stays false.
    shop_->SetUsedCashoutAll();
    shop_->SetPaypalShopTutorial();
    auto stored = Stored<ShopEntity>();
    EXPECT_TRUE(stored->IsUsedCashOutAllAM);
    EXPECT_FALSE(stored->IsUsedCashoutAllPP);
    EXPECT_TRUE(stored->PaypalShopTutorial);
}

TEST(RedeemData, StateFollowsTheFirstSetStamp) {
    struct Case {
        int64_t disappear, active, condi;
        ERedeemState state;
    };
    // The stamps are looked at in the order disappear, active, condi, and the first that is not 0
    // decides. With {0, 5, 5} the active stamp wins over the ad window; with {5, 5, 0} the
    // disappear stamp wins over the active one.
    constexpr Case kCases[] = {
        {0, 0, 0, ERedeemState::ENormal},      {0, 0, 5, ERedeemState::EAdCondi},
        {0, 5, 5, ERedeemState::EActiveOrder}, {5, 5, 0, ERedeemState::EWaitDes},
        {5, 0, 0, ERedeemState::EWaitDes},
    };
    for (const Case& c : kCases) {
        RedeemData order;
        order.ExchangeTicksDisapper = c.disappear;
        order.ExchangeTicksActiveOrder = c.active;
        order.ExchangeTicksCondi = c.condi;
        EXPECT_EQ(order.GetRedeemState(), c.state) << c.disappear << " " << c.active << " " << c.condi;
    }
}

TEST_F(ShopRecord, WithoutConfiguredItemsAnOrderNeverReachesItsAdsAndNothingCanBeCashedOut) {
    constexpr int32_t kNone = std::numeric_limits<int32_t>::max();
    // An item that is not configured needs the largest int of ads, a number that no count can
    // exceed, so its order stays unfinished.
    EXPECT_EQ(ShopEntity::GetAdNumber("PayPal_g1"), kNone);
    EXPECT_EQ(ShopEntity::GetAdNumber("Amazon_g1"), kNone);
    // Without any order there is no ad task either, whatever the ad number would be.
    EXPECT_FALSE(shop_->IsExitsAdTask());
    auto order = Order("g1", 100);
    order->AdNumber_Condi = 1000;
    shop_->AddRedeem("PayPal", order);
    EXPECT_TRUE(shop_->IsExitsAdTask());  // below the largest int
    // The order's 1000 watched ads are far below 2147483647, so it does not count as ready for
    // cash-out.
    EXPECT_FALSE(shop_->UpdateCanCashout());
}

}  // namespace
