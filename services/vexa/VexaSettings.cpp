/*
 * Reads and checks the redeem server settings from the host's JSON configuration. Load reads the
 * file and hands its text and folder to Parse, which stops at the first bad member with an error
 * that names it. Settings are returned only when every check has passed, so a caller never gets a
 * half-filled value.
 */
#include "services/vexa/VexaSettings.h"

#include <cctype>

#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace VexaNS {
namespace {

// The length counts bytes, which gives the 16 bytes an AES-128 key needs.
bool IsKeyText(std::string_view key) {
    if (key.size() != 16) {
        return false;
    }
    // unsigned char matters: std::isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 0x7f.
    for (unsigned char c : key) {
        if (!std::isalnum(c)) {
            return false;
        }
    }
    return true;
}

// "http://host[:port]" or "https://..." with no path, query or trailing "/".
bool IsBaseUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    if (rest.empty()) {
        return false;
    }
    for (unsigned char c : rest) {
        if (c == '/' || c == '?' || c == '#' || c <= 0x20 || c >= 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace

Core::Result<VexaSettings> VexaSettings::Parse(std::string_view configText,
                                               const std::filesystem::path& baseFolder) {
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(configText);
    if (!parsed.ok()) {
        return Core::InvalidArgumentError("settings: not JSON (" + parsed.status().message() + ")");
    }
    const Io::Json::Value& root = *parsed;
    if (!root.is_object()) {
        return Core::InvalidArgumentError("settings: not a JSON object");
    }
    VexaSettings settings;
    auto url = root.find("serverBaseUrl");
    if (url == root.end() || !url->is_string()) {
        return Core::InvalidArgumentError("settings: \"serverBaseUrl\" is missing or not a text");
    }
    settings.serverBaseUrl = url->get<std::string>();
    if (!IsBaseUrl(settings.serverBaseUrl)) {
        return Core::InvalidArgumentError(
            "settings: \"serverBaseUrl\" must be http:// or https:// with a host and optional port, "
            "without a path or trailing \"/\"");
    }
    auto key = root.find("transportKey");
    if (key == root.end() || !key->is_string()) {
        return Core::InvalidArgumentError("settings: \"transportKey\" is missing or not a text");
    }
    settings.transportKey = key->get<std::string>();
    // The message states the rule without the value, because errors may end up in a log.
    if (!IsKeyText(settings.transportKey)) {
        return Core::InvalidArgumentError(
            "settings: \"transportKey\" must be exactly 16 ASCII letters or digits");
    }
    if (auto ca = root.find("caFile"); ca != root.end()) {
        if (!ca->is_string()) {
            return Core::InvalidArgumentError("settings: \"caFile\" must be a text");
        }
        // An empty text counts as no caFile; joined to the folder it would name the folder itself.
        if (!ca->get_ref<const std::string&>().empty()) {
            settings.caFile = baseFolder / ca->get<std::string>();  // an absolute path stays as it is
        }
    }
    return settings;
}

Core::Result<VexaSettings> VexaSettings::Load(const std::string& path) {
    Core::Result<std::string> file = Io::Files::Read(path);
    if (!file.ok()) {
        // The status kind is passed on unchanged, so callers can still tell a missing file from
        // other failures; only the wording differs.
        const bool missing = file.status().kind() == Core::StatusKind::NotFound;
        return Core::Status(file.status().kind(),
                            "settings: cannot read " + path +
                                (missing ? std::string(": no such file") : ": " + file.status().message()));
    }
    // With path "config/tilechain.json", a caFile of "dev-ca.pem" becomes "config/dev-ca.pem". A
    // path without a folder gives an empty base, which leaves a relative caFile relative to the
    // working directory.
    return Parse(*file, std::filesystem::path(path).parent_path());
}

}  // namespace VexaNS
