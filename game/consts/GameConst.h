#pragma once
// Game::GameConst: the names and numbers the subsystems share. The cash event names are the names the
// redeem server's pop rules use, the placement names reach the ad mediation and the item names must match
// the redeem server's configuration, so none of them is free to change.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "services/vexa/VexaItem.h"

namespace Game {

class GameConst {
public:
    static constexpr int ROW = 5;
    static constexpr int COL = 5;
    static constexpr float RefScreenH = 1920;
    static constexpr float RefScreenW = 1080;

    // Currencies.
    static constexpr const char* CURRENCY_PP = "PayPal";
    static constexpr const char* CURRENCY_AM = "Amazon";
    static constexpr const char* CURRENCY_DD = "Diamond";
    static constexpr const char* CURRENCY_Tick = "Tick";
    static constexpr const char* CURRENCY_SPIN_TICK = "SPIN_TICK";
    static constexpr const char* CURRENCY_SPIN_FRAG = "PIN_FRAG";

    static constexpr int LOTTO_RECORD_COUNT = 10;
    static constexpr int MaxSignDays = 7;
    static constexpr int DailyBtnDelayDur = 60;
    static constexpr int FRAG_AD_COUNT = 10;
    static constexpr int VexaTaskAdCondi = 30;

    // Redeem items and their conditions.
    static constexpr const char* Condi_Ad = "show_ad_number";
    static constexpr const char* VexaItemNameAll = "AllAmount";
    static constexpr const char* VexaItemNameTaskReward1 = "VexaItemNameTaskReward1";
    static constexpr const char* VexaItemNameTaskReward2 = "VexaItemNameTaskReward2";

    // Red-point keys.
    static constexpr const char* RedpointKey_lottoRoll = "lottoRoll";
    static constexpr const char* RedpointKey_taskreward = "taskreward";
    static constexpr const char* RedpointKey_onlinereward = "onlinereward";

    // Cash events sent for PayPal.
    static constexpr const char* LevelPP = "LevelPP";
    static constexpr const char* FreePP = "FreePP";
    static constexpr const char* ComboPP = "ComboPP";
    static constexpr const char* BigNumberPP = "BigNumberPP";
    static constexpr const char* BoxPP = "BoxPP";
    static constexpr const char* FlyPP1 = "FlyPP1";
    static constexpr const char* FlyPP2 = "FlyPP2";
    static constexpr const char* SignPP = "SignPP";
    static constexpr const char* RatePP = "RatePP";
    static constexpr const char* FixTaskPP = "FixTaskPP";
    static constexpr const char* FixTaskPP2 = "FixTaskPP2";
    // The trophy gifts: formatted with the gift's number 1 to 9; also the placement of the gift's ad.
    static constexpr const char* GiftPP = "GiftPP{0}";
    // Cash events sent for Amazon.
    static constexpr const char* LevelAM = "LevelAM";
    static constexpr const char* FreeAM = "FreeAM";
    static constexpr const char* ComboAM = "ComboAM";
    static constexpr const char* BigNumberAM = "BigNumberAM";
    static constexpr const char* OnlineAM = "OnlineAM";
    static constexpr const char* FlyAM1 = "FlyAM1";
    static constexpr const char* FlyAM2 = "FlyAM2";

    // Ad placements (rewarded unless noted).
    static constexpr const char* Ad_Daily = "Ad_Daily";
    static constexpr const char* Ad_SpinStart = "Ad_SpinStart";
    static constexpr const char* Ad_SpinRound = "Ad_SpinRound";
    static constexpr const char* Ad_Add_Group = "Ad_Add_Group";
    static constexpr const char* Ad_Filing = "Ad_Filing";
    static constexpr const char* RedeemAD = "RedeemAD";
    static constexpr const char* Ad_Ins_CloseVexaPanel = "Ad_Ins_CloseVexaPanel";  // interstitial

    // A board layout that the game does not read.
    static inline const Core::Vector2 Size_NodeBg{1.6f, 1.6f};
    static inline const Core::Vector2 NodeBg_Interval{0.05f, 0.05f};
    static inline const Core::Vector2 Pos_NodeStart{0.f, 0.f};
    // 5 sizes and 4 intervals on each axis: (8.2, 8.2).
    static Core::Vector2 Board_Size();
    // (3.3, -3.3).
    static Core::Vector2 Pos_BoardCenter();

    // Set by the lottery screens while a draw animation runs; read by the lottery service.
    static inline bool Rolling = false;
    // Free clicks of the trophy gift before each one needs an ad.
    static inline const int GIFT_FREE_CLICK_COUNT = 4;
    // The online-time reward steps, in seconds.
    static inline const std::vector<int32_t> OnlineDuration{180, 420, 720, 1200};
    // Per currency, the items the game adds to the redeem shop itself.
    static inline const std::map<std::string, std::vector<std::string>> CustomVexaItemNames{
        {"PayPal", {"AllAmount", "VexaItemNameTaskReward1", "VexaItemNameTaskReward2"}},
        {"Amazon", {"AllAmount"}},
    };
    // The rewards of the two novice-task rounds.
    static const VexaNS::VexaItem VexaItem_TaskReward1000;
    static const VexaNS::VexaItem VexaItem_TaskReward5000;

    // An item that cashes out the whole balance: name "AllAmount", value cashAmount, and the conditions of
    // the currency's first configured item (none while the redeem SDK is not open).
    static VexaNS::VexaItem CreateRedeemAllItemInfo(const std::string& currency, float cashAmount);

    // The shop lists. Each is built on the first call made while the redeem SDK is open and kept for the
    // run, so it shows the configuration of that moment. A call while the SDK is not open (the screens
    // never make one) returns the list without configured items and keeps nothing.
    static const std::vector<VexaNS::VexaItem>& GetShopPPMayShowItems();
    static const std::vector<VexaNS::VexaItem>& GetShopAMMayShowItems();
    static const std::vector<VexaNS::VexaItem>& GetShopPPMustShowItems();
    static const std::vector<VexaNS::VexaItem>& GetShopAMMustShowItems();
    // Drops the kept lists, as a new run of the app starts without them (tests that boot the game
    // against servers of different configurations in one process).
    static void ForgetShopLists();

private:
    // The server items the shop shows per currency.
    static inline const std::vector<std::string> _itemPPNames{
        "VexaItemNameTaskReward1", "VexaItemNameTaskReward2", "g0", "g1", "g2", "g3"};
    static inline const std::vector<std::string> _itemAMNames{"AllAmount", "g1", "g2", "g3", "g4"};
};

}  // namespace Game
