/*
 * Ties MapTable to RedeemGiftConfig rows keyed by RedeemGiftConfig::Id; the base reads the rows,
 * and Tables uses the two names to load and register them.
 */
#pragma once

#include "game/data/ByteReader.h"
#include "game/data/MapTable.h"
#include "game/data/RedeemGiftConfig.h"

namespace cfg::Game {

// "game_tbredeemgift": RedeemGiftConfig rows by Id.
class TbRedeemGift final : public MapTable<RedeemGiftConfig, &RedeemGiftConfig::Id> {
public:
    static constexpr const char* FileName = "game_tbredeemgift";
    static constexpr const char* RegistryName = "Game.TbRedeemGift";

    explicit TbRedeemGift(ByteReader& buf) : MapTable(buf, RegistryName) {}
};

}  // namespace cfg::Game
