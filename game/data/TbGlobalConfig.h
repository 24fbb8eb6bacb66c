/*
 * Presents the single settings row as if the table were the row itself: each accessor forwards to
 * Data(), so callers need not deal with Global. A field added to Global can be read this way only
 * after it gets a forwarder here.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/ByteReader.h"
#include "game/data/Global.h"
#include "game/data/OneTable.h"

namespace cfg::Game {

// "game_tbglobalconfig": the one Global row, its fields as properties.
class TbGlobalConfig final : public OneTable<Global> {
public:
    static constexpr const char* FileName = "game_tbglobalconfig";
    // Not passed to the base, unlike in the map tables, but Tables::Load still files the table
    // under this name, so it must differ from the other tables' names.
    static constexpr const char* RegistryName = "Game.TbGlobalConfig";

    explicit TbGlobalConfig(ByteReader& buf) : OneTable(buf) {}

    int32_t 初始金币() const { return Data().初始金币(); }
    int32_t 广告金币() const { return Data().广告金币(); }
    float ReelCount() const { return Data().ReelCount(); }
    int32_t FlyGiftInterval() const { return Data().FlyGiftInterval(); }
    int64_t VexaAMWalletPreDur() const { return Data().VexaAMWalletPreDur(); }
    int64_t VexaPPWalletPreDur() const { return Data().VexaPPWalletPreDur(); }
    int32_t DailyBtnDelayDur() const { return Data().DailyBtnDelayDur(); }
    int32_t RedeemFasterAdNumber() const { return Data().RedeemFasterAdNumber(); }
    int64_t RedeemDisappearDuration() const { return Data().RedeemDisappearDuration(); }
    int64_t RedeemActiveOrderDuration() const { return Data().RedeemActiveOrderDuration(); }
    int64_t RedeemCondiDuration() const { return Data().RedeemCondiDuration(); }
    int64_t ReCanRedeemDur() const { return Data().ReCanRedeemDur(); }
    int32_t DrawInterval() const { return Data().DrawInterval(); }
    bool TestMode() const { return Data().TestMode(); }
};

}  // namespace cfg::Game
