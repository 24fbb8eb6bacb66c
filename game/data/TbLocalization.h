/*
 * Ties MapTable to Language rows keyed by Language::Key; the base reads them, while the names here
 * tell Tables which file to request and where to register it.
 */
#pragma once

#include "game/data/ByteReader.h"
#include "game/data/Language.h"
#include "game/data/MapTable.h"

namespace cfg::Localization {

// "localization_tblocalization": Language rows by Key.
class TbLocalization final : public MapTable<Language, &Language::Key> {
public:
    static constexpr const char* FileName = "localization_tblocalization";
    static constexpr const char* RegistryName = "Localization.TbLocalization";

    explicit TbLocalization(ByteReader& buf) : MapTable(buf, RegistryName) {}
};

}  // namespace cfg::Localization
