/*
 * Asks AppPaths for the folder on every call and stores no path here, so both lookups give
 * whatever it reports at that moment.
 */
#include "framework/persist/SavePath.h"

#include "platform/io/Files.h"

namespace Norvik::Extra::Persist {

std::filesystem::path RootOf(SavePath root) {
    return root == SavePath::DataPath ? Io::AppPaths::dataPath() : Io::AppPaths::persistentDataPath();
}

std::optional<std::filesystem::path> ExactRootOf(SavePath root) {
    switch (root) {
        case SavePath::PersistentDataPath:
            return Io::AppPaths::persistentDataPath();
        case SavePath::DataPath:
            return Io::AppPaths::dataPath();
    }
    // Reached only by a number cast to SavePath, such as 2.
    return std::nullopt;
}

}  // namespace Norvik::Extra::Persist
