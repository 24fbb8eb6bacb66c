#pragma once
// Norvik::Extra::Settings: the host and development settings the framework services read, loaded by
// the host from "config/tilechain.json" (a flat JSON object) and bound in the service container.
//
// Keys read here (others in the file belong to other parts of the game and are ignored):
//   "encodePassword"  default password of the record cipher (a secret: never logged)
//   "serverBaseUrl"   base address of the redeem server, e.g. "http://127.0.0.1:8080"
//   "timeServers"     host names of the time-protocol servers, tried in order
//   "timeServerPort"  their UDP port (123)
// Environment variables TILECHAIN_ENCODE_PASSWORD and TILECHAIN_SERVER_BASE_URL override the file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Status.h"

namespace Norvik::Extra {

struct Settings {
    std::string encodePassword;
    std::string serverBaseUrl;
    std::vector<std::string> timeServers;
    int timeServerPort = 123;

    // Reads the file and applies the environment overrides. A missing key keeps its default; a key of
    // the wrong type or text that is not a JSON object is InvalidArgument, a missing file NotFound, an
    // unreadable one Io; the message names the file and the key, never a value.
    [[nodiscard]] static Core::Result<Settings> Load(const std::filesystem::path& file);
    // The settings from an already parsed text (for hosts that read the file themselves, and tests).
    [[nodiscard]] static Core::Result<Settings> FromText(std::string_view text,
                                                         std::string_view origin = "settings");
    // Applies TILECHAIN_ENCODE_PASSWORD and TILECHAIN_SERVER_BASE_URL when they are set.
    void ApplyEnvironment();
};

}  // namespace Norvik::Extra
