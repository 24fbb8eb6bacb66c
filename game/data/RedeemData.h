#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "framework/persist/RecordType.h"
#include "game/data/ERedeemState.h"

namespace Game {

// One redeem order, kept in the shop record's map under "<currency>_<ItemName>". Stamps are UTC seconds
// of the game clock; 0 means not set.
struct RedeemData {
    std::string ItemName;
    int64_t ExchangeTicksActiveOrder = 0;  // end of the review countdown
    int64_t ExchangeTicksDisapper = 0;     // when the finished order's row goes away
    int64_t ExchangeTicksCondi = 0;        // end of the ad-condition window, set when the order is made
    int32_t AdNumber_Condi = 0;            // rewarded ads counted toward activating the order
    int32_t AdNumberFastter = 0;           // rewarded ads counted toward finishing the review at once
    float RedeemCashAmount = 0.0f;

    // The first of: disappear stamp set, active stamp set, condition stamp set; else ENormal. Stamps are
    // only compared with 0: whether one has passed is the shop row's judgement.
    ERedeemState GetRedeemState() const {
        if (ExchangeTicksDisapper > 0) {
            return ERedeemState::EWaitDes;
        }
        if (ExchangeTicksActiveOrder > 0) {
            return ERedeemState::EActiveOrder;
        }
        if (ExchangeTicksCondi > 0) {
            return ERedeemState::EAdCondi;
        }
        return ERedeemState::ENormal;
    }

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("ItemName", &RedeemData::ItemName),
                          Member("ExchangeTicksActiveOrder", &RedeemData::ExchangeTicksActiveOrder),
                          Member("ExchangeTicksDisapper", &RedeemData::ExchangeTicksDisapper),
                          Member("ExchangeTicksCondi", &RedeemData::ExchangeTicksCondi),
                          Member("AdNumber_Condi", &RedeemData::AdNumber_Condi),
                          Member("AdNumberFastter", &RedeemData::AdNumberFastter),
                          Member("RedeemCashAmount", &RedeemData::RedeemCashAmount)};
    }
};

}  // namespace Game
