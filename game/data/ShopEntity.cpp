/*
 * Keeps the redeem orders and wallet stamps of the cash-out record and answers questions about
 * them. Orders live in one map under a key built from currency and item name; the setters look an
 * order up, change it in place and save through UpdateEntity. The queries at the end compare those
 * orders with the configured items and balances from VexaApi and change nothing.
 */
#include "game/data/ShopEntity.h"

#include <limits>

#include "framework/persist/Record.h"
#include "game/consts/GameConst.h"
#include "game/consts/VexaHelper.h"
#include "services/vexa/VexaApi.h"

namespace Game {

namespace {

// Larger than any other ad count, so IsExitsAdTask treats an order whose item gives no count as
// still short of ads.
constexpr int32_t kNoAdNumber = std::numeric_limits<int32_t>::max();

}  // namespace

void ShopEntity::TryPPWalletPreFinishTimeStamp(int64_t timestamp) {
    if (PPWalletPreFinishTimeStamp == 0) {
        PPWalletPreFinishTimeStamp = timestamp;
        UpdateEntity();
    }
}

void ShopEntity::TryAMWalletPreFinishTimeStamp(int64_t timestamp) {
    if (AMWalletPreFinishTimeStamp == 0) {
        AMWalletPreFinishTimeStamp = timestamp;
        UpdateEntity();
    }
}

void ShopEntity::UpdatePPEmail(std::string email) {
    PPEmail = std::move(email);
    UpdateEntity();
}

void ShopEntity::UpdateAMEmail(std::string email) {
    AmEmail = std::move(email);
    UpdateEntity();
}

void ShopEntity::SetUsedCashoutAll() {
    IsUsedCashOutAllAM = true;
    UpdateEntity();
}

// "PayPal" and "Card" give "PayPal_Card". These keys are saved with the record, so with another
// format the orders already stored would no longer be found.
std::string ShopEntity::GetKey(const std::string& currency, const std::string& itemName) {
    return currency + "_" + itemName;
}

std::shared_ptr<RedeemData> ShopEntity::GetRedeem(const std::string& currency,
                                                  const std::string& itemName) const {
    auto it = RedeemDatas.find(GetKey(currency, itemName));
    return it != RedeemDatas.end() ? it->second : nullptr;
}

// The temporary shared pointer ends here, but the map still owns the order, so the raw pointer
// holds until that entry is removed or replaced.
RedeemData* ShopEntity::Find(const std::string& currency, const std::string& itemName) const {
    return GetRedeem(currency, itemName).get();
}

void ShopEntity::AddRedeem(const std::string& currency, std::shared_ptr<RedeemData> redeemData) {
    if (!redeemData) {
        return;
    }
    // The key must be built before the move below, which leaves redeemData empty.
    const std::string key = GetKey(currency, redeemData->ItemName);
    RedeemDatas[key] = std::move(redeemData);
    UpdateEntity();
}

void ShopEntity::RemoveRedeem(const std::string& currency, const std::string& itemName) {
    RedeemDatas.erase(GetKey(currency, itemName));
    UpdateEntity();
}

bool ShopEntity::IsRedeem(const std::string& currency, const std::string& redeemName) const {
    const RedeemData* order = Find(currency, redeemName);
    // The stamp is only compared with 0, so an order whose window has run out still counts.
    return order != nullptr && order->ExchangeTicksCondi > 0;
}

void ShopEntity::ResetActiveOrderState(const std::string& currency, const std::string& itemName,
                                       int64_t timestamp) {
    if (RedeemData* order = Find(currency, itemName)) {
        order->ExchangeTicksActiveOrder = timestamp;
        // A new review countdown starts with no ads counted; UpdateActiveOrderTime moves the same
        // stamp but keeps the count.
        order->AdNumberFastter = 0;
        UpdateEntity();
    }
}

void ShopEntity::UpdateCondiTime(const std::string& currency, const std::string& itemName, int64_t time) {
    if (RedeemData* order = Find(currency, itemName)) {
        order->ExchangeTicksCondi = time;
        UpdateEntity();
    }
}

void ShopEntity::UpdateActiveOrderTime(const std::string& currency, const std::string& itemName,
                                       int64_t time) {
    if (RedeemData* order = Find(currency, itemName)) {
        order->ExchangeTicksActiveOrder = time;
        UpdateEntity();
    }
}

void ShopEntity::UpdateDisappearTime(const std::string& currency, const std::string& itemName, int64_t time) {
    if (RedeemData* order = Find(currency, itemName)) {
        // Once this is above 0, GetRedeemState reports EWaitDes whatever the other stamps hold.
        order->ExchangeTicksDisapper = time;
        UpdateEntity();
    }
}

// Since the condition stamp is kept, an order that had one goes back to EAdCondi and IsRedeem
// stays true for it.
void ShopEntity::ResetRedeem(const std::string& currency, const std::string& itemName) {
    if (RedeemData* order = Find(currency, itemName)) {
        order->AdNumber_Condi = 0;
        order->AdNumberFastter = 0;
        order->ExchangeTicksActiveOrder = 0;
        order->ExchangeTicksDisapper = 0;
        UpdateEntity();
    }
}

void ShopEntity::AddCoupon(int32_t num) {
    Coupon += num;
    UpdateEntity();
}

bool ShopEntity::UseCoupon(int32_t num) {
    // With 3 coupons, asking for 5 returns false and leaves 3; asking for 2 returns true and
    // leaves 1, which the caller has to save.
    if (Coupon < num) {
        return false;
    }
    Coupon -= num;
    return true;
}

void ShopEntity::SetPaypalShopTutorial() {
    PaypalShopTutorial = true;
    UpdateEntity();
}

int32_t ShopEntity::GetAdNumber(const std::string& key) {
    std::string currency;
    // The substring only picks which currency's items to search; the full key comparison in the
    // loop decides the match.
    if (key.find(GameConst::CURRENCY_PP) != std::string::npos) {
        currency = GameConst::CURRENCY_PP;
    } else if (key.find(GameConst::CURRENCY_DD) != std::string::npos) {
        currency = GameConst::CURRENCY_DD;
    } else {
        return kNoAdNumber;
    }
    const std::vector<VexaNS::VexaItem>* items = VexaNS::VexaApi::GetAllItems(currency);
    if (items == nullptr) {
        return kNoAdNumber;
    }
    for (const VexaNS::VexaItem& item : *items) {
        if (GetKey(currency, item.name) == key) {
            return VexaHelper::GetConditionNumber(item, GameConst::Condi_Ad, kNoAdNumber);
        }
    }
    return kNoAdNumber;
}

bool ShopEntity::IsExitsAdTask() const {
    for (const auto& [key, order] : RedeemDatas) {
        // With 3 ads counted of 5 the order is short; at 5 of 5 it is not. Null entries are
        // skipped.
        if (order && order->AdNumber_Condi < GetAdNumber(key)) {
            return true;
        }
    }
    return false;
}

bool ShopEntity::UpdateCanCashout() const {
    for (const char* currency : {GameConst::CURRENCY_PP, GameConst::CURRENCY_DD}) {
        const std::vector<VexaNS::VexaItem>* items = VexaNS::VexaApi::GetAllItems(currency);
        if (items == nullptr) {
            continue;
        }
        const float balance = VexaNS::VexaApi::GetCash(currency);
        for (const VexaNS::VexaItem& item : *items) {
            // A balance equal to the price is enough. One affordable item without a redeemed order
            // settles the answer, so later items and currencies are not looked at.
            if (balance >= item.value && !IsRedeem(currency, item.name)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace Game

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::ShopEntity>();
