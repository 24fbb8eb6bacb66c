#pragma once
// RunSettings: what a run reads before the game starts, all from the host's settings file: the
// framework's settings and the redeem SDK's (each with its environment overrides), the host's own
// members, and --server over both.
//
//   "nativeClassName"        class name the native bridge binds the desktop component under
//   "applicationIdentifier"  the app's identifier the redeem SDK sends (default "com.example.tilechain")

#include <filesystem>
#include <string>

#include "framework/extra/Settings.h"
#include "platform/core/Status.h"
#include "services/vexa/VexaSettings.h"

namespace Host {

struct HostSettings {
    std::string nativeClassName;
    std::string applicationIdentifier = "com.example.tilechain";
};

struct RunSettings {
    Norvik::Extra::Settings framework;
    VexaNS::VexaSettings vexa;
    HostSettings host;
};

// server: a redeem server base address that replaces the file's ("" keeps it); trailing slashes go.
// An error names the file and the member, never a value.
[[nodiscard]] Core::Result<RunSettings> LoadRunSettings(const std::filesystem::path& config,
                                                        const std::string& server);

}  // namespace Host
