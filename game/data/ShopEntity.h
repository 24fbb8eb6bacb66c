#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "framework/persist/BaseEntity.h"
#include "game/data/RedeemData.h"

namespace Game {

// The cash-out record ("ShopEntity_1"): account addresses, the two wallet countdown ends, the one-time
// whole-balance flags, a coupon count, the PayPal shop tutorial flag and the redeem orders. Operations
// that change it save the whole record unless their line says otherwise; setting a member directly does
// not save. Main thread only.
struct ShopEntity : Norvik::Extra::Persist::BaseEntity<ShopEntity> {
    std::optional<std::string> PPEmail;  // none until the player entered one
    std::optional<std::string> AmEmail;
    int64_t PPWalletPreFinishTimeStamp = 0;  // UTC seconds; 0 while the countdown has not started
    int64_t AMWalletPreFinishTimeStamp = 0;
    bool IsUsedCashOutAllAM = false;
    bool IsUsedCashoutAllPP = false;
    int32_t Coupon = 0;
    bool PaypalShopTutorial = false;
    // Orders by GetKey(currency, item name). The shared order objects are changed in place by their
    // holders, who then save this record.
    std::map<std::string, std::shared_ptr<RedeemData>> RedeemDatas;

    bool IsFilledPPEmail() const { return PPEmail.has_value() && !PPEmail->empty(); }
    bool IsFilledAMEmail() const { return AmEmail.has_value() && !AmEmail->empty(); }

    // Sets the stamp and saves only while it is 0: a countdown starts once and never moves.
    void TryPPWalletPreFinishTimeStamp(int64_t timestamp);
    void TryAMWalletPreFinishTimeStamp(int64_t timestamp);
    void UpdatePPEmail(std::string email);
    void UpdateAMEmail(std::string email);
    // The Amazon flag only; the PayPal cash-out sets IsUsedCashoutAllPP itself.
    void SetUsedCashoutAll();

    static std::string GetKey(const std::string& currency, const std::string& itemName);
    // The order under the key, or nullptr.
    std::shared_ptr<RedeemData> GetRedeem(const std::string& currency, const std::string& itemName) const;
    // Puts the order under its key, replacing a present one whole.
    void AddRedeem(const std::string& currency, std::shared_ptr<RedeemData> redeemData);
    // Saves whether or not an order was there.
    void RemoveRedeem(const std::string& currency, const std::string& itemName);
    // An order exists and its ad window was set.
    bool IsRedeem(const std::string& currency, const std::string& redeemName) const;
    // The updates below change an existing order and save; without an order they do nothing.
    void ResetActiveOrderState(const std::string& currency, const std::string& itemName, int64_t timestamp);
    void UpdateCondiTime(const std::string& currency, const std::string& itemName, int64_t time);
    void UpdateActiveOrderTime(const std::string& currency, const std::string& itemName, int64_t time);
    void UpdateDisappearTime(const std::string& currency, const std::string& itemName, int64_t time);
    // Counters and the active and disappear stamps to 0; the ad window stays.
    void ResetRedeem(const std::string& currency, const std::string& itemName);

    void AddCoupon(int32_t num);
    // Takes num when there are that many, without saving.
    bool UseCoupon(int32_t num);
    void SetPaypalShopTutorial();

    // The "show_ad_number" of the configured "PayPal" or "Diamond" item whose key is key; the largest int
    // for any other key, an unconfigured item or one without that condition.
    static int32_t GetAdNumber(const std::string& key);
    // Some order still short of its item's ads.
    bool IsExitsAdTask() const;
    // Some configured "PayPal", then "Diamond", item is covered by its balance and not yet ordered.
    bool UpdateCanCashout() const;

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("PPEmail", &ShopEntity::PPEmail),
                          Member("AmEmail", &ShopEntity::AmEmail),
                          Member("PPWalletPreFinishTimeStamp", &ShopEntity::PPWalletPreFinishTimeStamp),
                          Member("AMWalletPreFinishTimeStamp", &ShopEntity::AMWalletPreFinishTimeStamp),
                          Member("IsUsedCashOutAllAM", &ShopEntity::IsUsedCashOutAllAM),
                          Member("IsUsedCashoutAllPP", &ShopEntity::IsUsedCashoutAllPP),
                          Member("Coupon", &ShopEntity::Coupon),
                          Member("PaypalShopTutorial", &ShopEntity::PaypalShopTutorial),
                          Member("RedeemDatas", &ShopEntity::RedeemDatas)};
    }

private:
    // The order under the key, for the updates that change it.
    RedeemData* Find(const std::string& currency, const std::string& itemName) const;
};

}  // namespace Game
