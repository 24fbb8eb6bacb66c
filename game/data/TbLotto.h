/*
 * Ties MapTable to LottoConfig rows keyed by LottoConfig::Id, with the file name Tables loads and
 * the name it registers the table under.
 */
#pragma once

#include "game/data/ByteReader.h"
#include "game/data/LottoConfig.h"
#include "game/data/MapTable.h"

namespace cfg::Game {

// "game_tblotto": LottoConfig rows by Id.
class TbLotto final : public MapTable<LottoConfig, &LottoConfig::Id> {
public:
    static constexpr const char* FileName = "game_tblotto";
    static constexpr const char* RegistryName = "Game.TbLotto";

    explicit TbLotto(ByteReader& buf) : MapTable(buf, RegistryName) {}
};

}  // namespace cfg::Game
