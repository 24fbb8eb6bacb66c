#pragma once
// The table tool: readable JSON sources <-> the table files of Assets/Asset/GameData.
//
// Source format, one file per table named after the table file ("game_tbtask.json"): a map table is a
// JSON array of row objects, a one-row table one row object. A row object holds every field of its row
// type by its exact name, no others; enumerations are written by member name ("ClearBlock"), nested rows as
// objects, lists as arrays. Dump writes the same format, so dump(build(x)) reads back as x.
//
// Failures come back as a Core::Status whose message names the table, the row and the field: a source
// that does not fit its table is InvalidArgument, an unknown table name NotFound, a file that cannot be
// read or written Io, table bytes that do not read DataLoss.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Status.h"

namespace Tools {

// The table file bytes for one table ("game_tbtask") from its JSON source text. The bytes are read back
// with the game's own table class before they are returned, so a source the game would refuse (a duplicate
// key) fails here.
Core::Result<std::string> BuildTable(std::string_view tableName, std::string_view jsonText);

// The JSON text (two-space indent, closing newline) of a table file's bytes.
Core::Result<std::string> DumpTable(std::string_view tableName, const std::string& bytes);

// Builds every table: srcDir/<name>.json -> outDir/<name>.bytes (outDir is created when missing).
Core::Status BuildAll(const std::filesystem::path& srcDir, const std::filesystem::path& outDir);

// DumpTable of a file, its table known by its file name ("game_tbtask.bytes").
Core::Result<std::string> DumpFile(const std::filesystem::path& file);

}  // namespace Tools
