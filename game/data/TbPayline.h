/*
 * Ties MapTable to Payline rows keyed by Payline::Id; loading is left to the base, and Tables
 * picks up the two names from here.
 */
#pragma once

#include "game/data/ByteReader.h"
#include "game/data/MapTable.h"
#include "game/data/Payline.h"

namespace cfg::Game {

// "game_tbpayline": Payline rows by Id.
class TbPayline final : public MapTable<Payline, &Payline::Id> {
public:
    static constexpr const char* FileName = "game_tbpayline";
    static constexpr const char* RegistryName = "Game.TbPayline";

    explicit TbPayline(ByteReader& buf) : MapTable(buf, RegistryName) {}
};

}  // namespace cfg::Game
