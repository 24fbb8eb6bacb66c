/*
 * Presents the single RedPointConfig row through forwarding accessors, so callers read its strings
 * directly from the table.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/data/ByteReader.h"
#include "game/data/OneTable.h"
#include "game/data/RedPointConfig.h"

namespace cfg::Game {

// "game_tbredpoint": the one RedPointConfig row, its fields as properties.
class TbRedPoint final : public OneTable<RedPointConfig> {
public:
    static constexpr const char* FileName = "game_tbredpoint";
    static constexpr const char* RegistryName = "Game.TbRedPoint";

    explicit TbRedPoint(ByteReader& buf) : OneTable(buf) {}

    // These accessors return references, not copies, so a caller that may outlive the tables has
    // to copy the string.
    const std::string& Lotto() const { return Data().Lotto(); }
    const std::string& Spin() const { return Data().Spin(); }
    const std::string& Timegift() const { return Data().Timegift(); }
    const std::string& Daily() const { return Data().Daily(); }
};

}  // namespace cfg::Game
