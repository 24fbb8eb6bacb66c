#pragma once
// Locations: where the host finds its assets and settings, and where a player's data goes, when the
// command line does not say.
//
//   assets    --assets, else $TILECHAIN_ASSETS, else <program folder>/../share/tilechain/Assets
//   settings  --config, else $TILECHAIN_CONFIG, else <program
//   folder>/../share/tilechain/config/tilechain.json data      --data, else $XDG_DATA_HOME/tilechain, else
//   $HOME/.local/share/tilechain
//
// `cmake --install` puts the programs in <prefix>/bin and the data in <prefix>/share/tilechain; the
// build tree mirrors that layout, so a program runs from either place and from any working directory.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Status.h"

namespace Host {

// The value of an environment variable; nullopt when it is unset.
using Environment = std::function<std::optional<std::string>(const char* name)>;

// getenv.
Environment ProcessEnvironment();

// The folder of the running program (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path ProgramFolder();

// The installed data beside a program in <dir>: <dir>/../share/tilechain.
std::filesystem::path ShareFolder(const std::filesystem::path& programFolder);

// The asset folder (the one holding Asset/). A folder named by the environment must exist; the error
// names the places that were tried.
[[nodiscard]] Core::Result<std::filesystem::path> FindAssets(const Environment& environment,
                                                             const std::filesystem::path& programFolder);

// The host settings file, as FindAssets.
[[nodiscard]] Core::Result<std::filesystem::path> FindConfig(const Environment& environment,
                                                             const std::filesystem::path& programFolder);

// The user's data folder for the game. Relative XDG_DATA_HOME values are ignored, as the XDG rules
// ask; with neither variable set there is none.
[[nodiscard]] Core::Result<std::filesystem::path> UserDataFolder(const Environment& environment);

}  // namespace Host
