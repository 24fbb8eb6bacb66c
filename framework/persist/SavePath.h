#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Norvik::Extra::Persist {

// The storage root of a record.
enum class SavePath : int32_t {
    PersistentDataPath = 0,  // the app's persistent data folder (default)
    DataPath = 1,            // the app's data folder
};

// The root folder of a storage root; any value but DataPath counts as PersistentDataPath.
std::filesystem::path RootOf(SavePath root);
// The same, but nullopt for a value that is no member (the delete-all operation has no root for it).
std::optional<std::filesystem::path> ExactRootOf(SavePath root);

}  // namespace Norvik::Extra::Persist
