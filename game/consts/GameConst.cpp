/*
 * Builds the redeem shop's item lists and the shared board measurements. The four list getters go
 * through Cached: a lambda assembles the list and reports whether Configured could read the SDK's
 * items, and only such a list is kept in the file-level caches. The may-show lists put the game's
 * own items before the configured ones, while the must-show lists hold configured ones alone.
 * ForgetShopLists empties the caches, so the next call builds anew.
 */
#include "game/consts/GameConst.h"

#include <algorithm>
#include <optional>

#include "services/vexa/VexaApi.h"

namespace Game {

namespace {

// Each task reward is a PayPal item with a single ad condition, whose count is VexaTaskAdCondi,
// 30.
VexaNS::VexaItem TaskReward(const char* name, float value) {
    VexaNS::VexaItem item;
    item.currency = GameConst::CURRENCY_PP;
    item.name = name;
    item.value = value;
    item.conditions.push_back(
        VexaNS::VexaItemCondition{GameConst::Condi_Ad, GameConst::VexaTaskAdCondi, {}, ""});
    return item;
}

// The configured items of the currency whose names are in names, in configuration order; none when the
// redeem SDK is not open.
std::optional<std::vector<VexaNS::VexaItem>> Configured(const std::string& currency,
                                                        const std::vector<std::string>& names) {
    // A null list and an empty result differ: null means there is no configuration to read yet,
    // while an open SDK without matching names gives an empty vector.
    const std::vector<VexaNS::VexaItem>* items = VexaNS::VexaApi::GetAllItems(currency);
    if (!items) {
        return std::nullopt;
    }
    std::vector<VexaNS::VexaItem> picked;
    for (const VexaNS::VexaItem& item : *items) {
        if (std::find(names.begin(), names.end(), item.name) != names.end()) {
            picked.push_back(item);
        }
    }
    return picked;
}

// A cached shop list: built by make on first use with the configuration; while there is none, each call
// builds a fresh list without keeping it.
template <class Make>
const std::vector<VexaNS::VexaItem>& Cached(std::optional<std::vector<VexaNS::VexaItem>>& cache,
                                            std::vector<VexaNS::VexaItem>& scratch, Make make) {
    if (cache) {
        return *cache;
    }
    bool complete = false;
    std::vector<VexaNS::VexaItem> list = make(complete);
    if (complete) {
        cache = std::move(list);
        return *cache;
    }
    // The next incomplete call for the same list overwrites scratch, so a reference returned from
    // here then shows the newer content; one into cache holds until ForgetShopLists.
    scratch = std::move(list);
    return scratch;
}

// Kept at file level because the getters return references, which must outlive the call.
std::optional<std::vector<VexaNS::VexaItem>> ppMayShow, amMayShow, ppMustShow, amMustShow;
std::vector<VexaNS::VexaItem> ppMayShowScratch, amMayShowScratch, ppMustShowScratch, amMustShowScratch;

}  // namespace

const VexaNS::VexaItem GameConst::VexaItem_TaskReward1000 = TaskReward(VexaItemNameTaskReward1, 1000);
const VexaNS::VexaItem GameConst::VexaItem_TaskReward5000 = TaskReward(VexaItemNameTaskReward2, 5000);

Core::Vector2 GameConst::Board_Size() {
    return {Size_NodeBg.x * 5 + NodeBg_Interval.x * 4, Size_NodeBg.y * 5 + NodeBg_Interval.y * 4};
}

Core::Vector2 GameConst::Pos_BoardCenter() {
    const Core::Vector2 board = Board_Size();
    // Pos_NodeStart is the centre of the first cell, so half a cell is taken off half the board:
    // (8.2 - 1.6) / 2 = 3.3. Rows run downwards, hence the minus on y.
    return {Pos_NodeStart.x + (board.x - Size_NodeBg.x) / 2, Pos_NodeStart.y - (board.y - Size_NodeBg.y) / 2};
}

VexaNS::VexaItem GameConst::CreateRedeemAllItemInfo(const std::string& currency, float cashAmount) {
    VexaNS::VexaItem item;
    item.currency = currency;
    item.name = VexaItemNameAll;
    item.value = cashAmount;
    if (std::optional<VexaNS::VexaItem> first = VexaNS::VexaApi::GetVexaItemByIndex(currency, 0)) {
        item.conditions = first->conditions;
    }
    return item;
}

const std::vector<VexaNS::VexaItem>& GameConst::GetShopPPMayShowItems() {
    return Cached(ppMayShow, ppMayShowScratch, [](bool& complete) {
        // The cash-out item enters with value 0 and keeps it while the list is cached.
        std::vector<VexaNS::VexaItem> list{CreateRedeemAllItemInfo(CURRENCY_PP, 0), VexaItem_TaskReward1000,
                                           VexaItem_TaskReward5000};
        if (auto configured = Configured(CURRENCY_PP, _itemPPNames)) {
            list.insert(list.end(), configured->begin(), configured->end());
            complete = true;
        }
        return list;
    });
}

const std::vector<VexaNS::VexaItem>& GameConst::GetShopAMMayShowItems() {
    return Cached(amMayShow, amMayShowScratch, [](bool& complete) {
        std::vector<VexaNS::VexaItem> list{CreateRedeemAllItemInfo(CURRENCY_AM, 0)};
        if (auto configured = Configured(CURRENCY_AM, _itemAMNames)) {
            list.insert(list.end(), configured->begin(), configured->end());
            complete = true;
        }
        return list;
    });
}

void GameConst::ForgetShopLists() {
    for (auto* cache : {&ppMayShow, &amMayShow, &ppMustShow, &amMustShow}) {
        // This destroys the kept vectors, so references handed out earlier must not be used
        // afterwards.
        cache->reset();
    }
}

const std::vector<VexaNS::VexaItem>& GameConst::GetShopPPMustShowItems() {
    return Cached(ppMustShow, ppMustShowScratch, [](bool& complete) {
        auto configured = Configured(CURRENCY_PP, _itemPPNames);
        // Presence counts, not size: a configuration without a matching item is still a finished
        // list and is cached empty.
        complete = configured.has_value();
        return configured.value_or(std::vector<VexaNS::VexaItem>{});
    });
}

const std::vector<VexaNS::VexaItem>& GameConst::GetShopAMMustShowItems() {
    return Cached(amMustShow, amMustShowScratch, [](bool& complete) {
        auto configured = Configured(CURRENCY_AM, _itemAMNames);
        complete = configured.has_value();
        return configured.value_or(std::vector<VexaNS::VexaItem>{});
    });
}

}  // namespace Game
