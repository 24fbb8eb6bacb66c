/*
 * Ties MapTable to Daily rows keyed by Daily::Id; the base does the reading, and this class adds
 * only the two names Tables needs.
 */
#pragma once

#include "game/data/ByteReader.h"
#include "game/data/Daily.h"
#include "game/data/MapTable.h"

namespace cfg::Game {

// "game_tbdailyconfig": Daily rows by Id.
class TbDailyConfig final : public MapTable<Daily, &Daily::Id> {
public:
    static constexpr const char* FileName = "game_tbdailyconfig";
    static constexpr const char* RegistryName = "Game.TbDailyConfig";

    explicit TbDailyConfig(ByteReader& buf) : MapTable(buf, RegistryName) {}
};

}  // namespace cfg::Game
