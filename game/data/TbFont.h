/*
 * Ties MapTable to FontRes rows keyed by FontRes::Key, leaving the reading to the base and
 * supplying the file and registry names used by Tables.
 */
#pragma once

#include "game/data/ByteReader.h"
#include "game/data/FontRes.h"
#include "game/data/MapTable.h"

namespace cfg::Localization {

// "localization_tbfont": FontRes rows by Key.
class TbFont final : public MapTable<FontRes, &FontRes::Key> {
public:
    static constexpr const char* FileName = "localization_tbfont";
    static constexpr const char* RegistryName = "Localization.TbFont";

    explicit TbFont(ByteReader& buf) : MapTable(buf, RegistryName) {}
};

}  // namespace cfg::Localization
