#include "framework/extra/Settings.h"

#include <cstdlib>

#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace Norvik::Extra {

SettingsLoadResult Settings::Load(const std::filesystem::path& file) {
    Io::Files::ReadResult read = Io::Files::Read(file);
    if (!read.Ok()) {
        return {std::nullopt, read.status == Io::Files::ReadStatus::Missing
                                  ? "settings file " + file.string() + " is missing"
                                  : read.error};
    }
    return FromText(read.bytes, file.string());
}

SettingsLoadResult Settings::FromText(std::string_view text, std::string_view origin) {
    const std::string where(origin);
    Io::Json::ParseResult parsed = Io::Json::Parse(text);
    if (!parsed) {
        return {std::nullopt, where + ": " + parsed.error};
    }
    const Io::Json::Value& json = *parsed.value;
    if (!json.is_object()) {
        return {std::nullopt, where + ": the settings are not a JSON object"};
    }
    Settings s;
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
        return {std::nullopt, *e};
    }
    if (auto e = text_of("serverBaseUrl", s.serverBaseUrl)) {
        return {std::nullopt, *e};
    }
    if (auto it = json.find("timeServers"); it != json.end()) {
        if (!it->is_array()) {
            return {std::nullopt, where + ": \"timeServers\" must be a list of host names"};
        }
        for (const auto& host : *it) {
            if (!host.is_string()) {
                return {std::nullopt, where + ": \"timeServers\" must be a list of host names"};
            }
            s.timeServers.push_back(host.get<std::string>());
        }
    }
    if (auto it = json.find("timeServerPort"); it != json.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 65535) {
            return {std::nullopt, where + ": \"timeServerPort\" must be a port number"};
        }
        s.timeServerPort = it->get<int>();
    }
    s.ApplyEnvironment();
    return {std::move(s), {}};
}

void Settings::ApplyEnvironment() {
    if (const char* v = std::getenv("TILECHAIN_ENCODE_PASSWORD"); v && *v) {
        encodePassword = v;
    }
    if (const char* v = std::getenv("TILECHAIN_SERVER_BASE_URL"); v && *v) {
        serverBaseUrl = v;
    }
}

}  // namespace Norvik::Extra
