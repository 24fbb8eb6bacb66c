/*
 * Turns a JSON text into Settings and lets the environment have the last word. Load reads the file
 * and passes its text to FromText, which checks one key after another and returns at the first
 * error. The values gather in a local object, so a caller gets a complete Settings or an error,
 * never a half-filled one.
 */
#include "framework/extra/Settings.h"

#include <cstdlib>

#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace Norvik::Extra {

Core::Result<Settings> Settings::Load(const std::filesystem::path& file) {
    Core::Result<std::string> read = Io::Files::Read(file);
    // Handled before the general failure so that the message names the settings file; other read
    // errors pass through unchanged.
    if (read.status().kind() == Core::StatusKind::NotFound) {
        return Core::NotFoundError("settings file " + file.string() + " is missing");
    }
    if (!read.ok()) {
        return read.status();
    }
    return FromText(*read, file.string());
}

Core::Result<Settings> Settings::FromText(std::string_view text, std::string_view origin) {
    const std::string where(origin);
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(text);
    if (!parsed.ok()) {
        return Core::InvalidArgumentError(where + ": " + parsed.status().message());
    }
    const Io::Json::Value& json = *parsed;
    if (!json.is_object()) {
        return Core::InvalidArgumentError(where + ": the settings are not a JSON object");
    }
    Settings s;
    // Returns an error message, or nullopt when the key is fine or absent. An absent key leaves
    // out untouched, while an explicit null counts as a wrong type.
    auto text_of = [&](const char* key, std::string& out) -> std::optional<std::string> {
        auto it = json.find(key);
        if (it == json.end()) {
            return std::nullopt;
        }
        if (!it->is_string()) {
            return where + ": \"" + key + "\" must be a text";
        }
        out = it->get<std::string>();
        return std::nullopt;
    };
    if (auto e = text_of("encodePassword", s.encodePassword)) {
        return Core::InvalidArgumentError(*e);
    }
    if (auto e = text_of("serverBaseUrl", s.serverBaseUrl)) {
        return Core::InvalidArgumentError(*e);
    }
    if (auto it = json.find("timeServers"); it != json.end()) {
        if (!it->is_array()) {
            return Core::InvalidArgumentError(where + ": \"timeServers\" must be a list of host names");
        }
        for (const auto& host : *it) {
            if (!host.is_string()) {
                return Core::InvalidArgumentError(where + ": \"timeServers\" must be a list of host names");
            }
            s.timeServers.push_back(host.get<std::string>());
        }
    }
    if (auto it = json.find("timeServerPort"); it != json.end()) {
        // The range is tested on 64 bits before narrowing: 4294967419 is refused here, where a
        // 32-bit int would turn it into 123.
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 65535) {
            return Core::InvalidArgumentError(where + ": \"timeServerPort\" must be a port number");
        }
        s.timeServerPort = it->get<int>();
    }
    // Runs last so that the variables win over the file, but a malformed file has already failed
    // by now.
    s.ApplyEnvironment();
    return s;
}

void Settings::ApplyEnvironment() {
    // A variable set to an empty text counts as unset, so it cannot blank out the file's value.
    if (const char* v = std::getenv("TILECHAIN_ENCODE_PASSWORD"); v && *v) {
        encodePassword = v;
    }
    if (const char* v = std::getenv("TILECHAIN_SERVER_BASE_URL"); v && *v) {
        serverBaseUrl = v;
    }
}

}  // namespace Norvik::Extra
