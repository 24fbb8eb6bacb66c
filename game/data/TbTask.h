/*
 * Ties MapTable to VexaTask rows keyed by VexaTask::Id, adding just the file and registry names
 * that Tables::Load asks for.
 */
#pragma once

#include "game/data/ByteReader.h"
#include "game/data/MapTable.h"
#include "game/data/VexaTask.h"

namespace cfg::Game {

// "game_tbtask": VexaTask rows by Id.
class TbTask final : public MapTable<VexaTask, &VexaTask::Id> {
public:
    static constexpr const char* FileName = "game_tbtask";
    static constexpr const char* RegistryName = "Game.TbTask";

    explicit TbTask(ByteReader& buf) : MapTable(buf, RegistryName) {}
};

}  // namespace cfg::Game
