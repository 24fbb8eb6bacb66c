/*
 * Finds the assets, the settings and the data folder by trying sources in a fixed order.
 * FindAssets and FindConfig share Find and differ in the variable, the installed path and the
 * existence test they hand it; UserDataFolder only builds a path and does not look at the disk.
 * The environment and the program folder come in as arguments, so a lookup can be run with made-up
 * ones.
 */
#include "app/Locations.h"

#include <cstdlib>
#include <system_error>

namespace Host {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset, so the search moves on to the next source.
std::optional<std::string> Variable(const Environment& environment, const char* name) {
    auto value = environment(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return value;
}

// The error_code overload turns a failed query, such as a denied one, into "no" instead of an
// exception.
bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The environment's choice if set (it must pass exists), else the installed one beside the program.
Core::Result<fs::path> Find(const Environment& environment, const char* variable, const char* option,
                            const fs::path& installed, bool (*exists)(const fs::path&), const char* what) {
    // A variable that is set decides alone: a wrong path is an error, not a reason to fall back,
    // so a typo cannot quietly start the game with the installed files.
    if (auto chosen = Variable(environment, variable)) {
        if (!exists(*chosen)) {
            return Core::NotFoundError(std::string(variable) + ": no " + what + " at " + *chosen);
        }
        return fs::path(*chosen);
    }
    if (!installed.empty() && exists(installed)) {
        return installed;
    }
    return Core::NotFoundError(
        std::string("no ") + what + " found: give " + option + " or set " + variable +
        (installed.empty() ? std::string() : " (not installed at " + installed.string() + ")"));
}

}  // namespace

Environment ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        // Copied at once, since a later change to the environment may invalidate getenv's pointer.
        return std::string(value);
    };
}

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : program.parent_path();
}

fs::path ShareFolder(const fs::path& programFolder) {
    // An unknown program folder stays empty; joined with "..", it would become a path relative to
    // the working directory. Otherwise /opt/app/bin gives /opt/app/share/tilechain.
    return programFolder.empty() ? fs::path()
                                 : (programFolder / ".." / "share" / "tilechain").lexically_normal();
}

Core::Result<fs::path> FindAssets(const Environment& environment, const fs::path& programFolder) {
    const fs::path share = ShareFolder(programFolder);
    // Empty is passed on as it is, for the same reason: Find skips an empty installed path.
    return Find(environment, "TILECHAIN_ASSETS", "--assets", share.empty() ? share : share / "Assets",
                IsFolder, "asset folder");
}

Core::Result<fs::path> FindConfig(const Environment& environment, const fs::path& programFolder) {
    const fs::path share = ShareFolder(programFolder);
    return Find(environment, "TILECHAIN_CONFIG", "--config",
                share.empty() ? share : share / "config" / "tilechain.json", IsFile, "settings file");
}

Core::Result<fs::path> UserDataFolder(const Environment& environment) {
    if (auto xdg = Variable(environment, "XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "tilechain";
    }
    if (auto home = Variable(environment, "HOME")) {
        return fs::path(*home) / ".local" / "share" / "tilechain";
    }
    return Core::NotFoundError("no data folder: give --data, or set XDG_DATA_HOME or HOME");
}

}  // namespace Host
