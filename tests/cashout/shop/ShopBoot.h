#pragma once
// ShopBoot: the collect tests' booted game, with a server whose PayPal items are g0 (10, no ad
// condition), g1 (400), g5 (500, not in the game's name list) and g2 (600), the last three needing
// two rewarded ads ("show_ad_number" 2); the task-reward and whole-balance items stay.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "collect/CollectBoot.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/data/RedeemData.h"
#include "game/data/ShopEntity.h"
#include "shop/ShopProbe.h"

namespace ShopTest {

class ShopBoot : public CollectTest::CollectBoot {
protected:
    void AdjustConfig(nlohmann::json& answer) override {
        const auto adCondition =
            nlohmann::json::parse(R"([{"name":"show_ad_number","param":"2","op":"moreThan"}])");
        for (auto& currency : answer["data"]["mulit_currency"]) {
            if (currency["currency"] != "PayPal") {
                continue;
            }
            nlohmann::json items = nlohmann::json::array();
            for (auto& item : currency["item_configs"]) {
                const std::string name = item["item_name"];
                if (name == "g3") {
                    continue;
                }
                if (name == "g1" || name == "g2") {
                    item["item_conditions"] = adCondition;
                }
                items.push_back(item);
                if (name == "g1") {
                    nlohmann::json g5 = item;
                    g5["item_name"] = "g5";
                    g5["value"] = "500";
                    items.push_back(g5);
                }
            }
            currency["item_configs"] = items;
        }
    }

    std::shared_ptr<Game::ShopEntity> Shop() {
        return Service<Norvik::Extra::Persist::IEntity>()->Get<Game::ShopEntity>();
    }
    static int64_t Now() { return Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp(); }
    // Stores an order of the PayPal item as the cash-out screen and the redeem controller would.
    std::shared_ptr<Game::RedeemData> AddOrder(const std::string& item, int64_t condi, int64_t active = 0,
                                               int64_t disappear = 0) {
        auto order = std::make_shared<Game::RedeemData>();
        order->ItemName = item;
        order->ExchangeTicksCondi = condi;
        order->ExchangeTicksActiveOrder = active;
        order->ExchangeTicksDisapper = disappear;
        order->RedeemCashAmount = 3;
        Shop()->AddRedeem("PayPal", order);
        return order;
    }
    std::vector<RowView> Rows(const std::string& shop = "UIVexaShopPP") {
        auto rows = ReadShop(boot_->core()->Services(), shop);
        EXPECT_TRUE(rows.has_value()) << shop << " is not open";
        return rows.value_or(std::vector<RowView>{});
    }
    std::optional<RowView> Row(const std::string& item) {
        for (const RowView& r : Rows()) {
            if (r.item == item) {
                return r;
            }
        }
        return std::nullopt;
    }
};

}  // namespace ShopTest
