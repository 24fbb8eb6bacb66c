#include "server/Settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Redeem {
namespace {

using nlohmann::json;

bool IsTransportKey(std::string_view key) {
    if (key.size() != 16) {
        return false;
    }
    for (char c : key) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

std::optional<int> ParsePort(std::string_view text) {
    int port = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

}  // namespace

std::variant<Settings, std::string> Settings::Parse(std::string_view fileText,
                                                    const EnvironmentReader& environment) {
    json file = json::parse(fileText, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        return std::string("settings: not a JSON object");
    }
    Settings settings;
    for (auto& [name, value] : file.items()) {
        if (name == "host") {
            if (!value.is_string()) {
                return std::string("host: must be a text");
            }
            settings.host = value.get<std::string>();
        } else if (name == "port") {
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 65535) {
                return std::string("port: must be a whole number from 0 to 65535");
            }
            settings.port = value.get<int>();
        } else if (name == "transportKey") {
            if (!value.is_string()) {
                return std::string("transportKey: must be a text");
            }
            settings.transportKey = value.get<std::string>();
        } else if (name == "storePath") {
            if (!value.is_string()) {
                return std::string("storePath: must be a text");
            }
            settings.storePath = value.get<std::string>();
        } else if (name == "passRule") {
            auto rule = PassRule::FromJson(value);
            if (auto* error = std::get_if<std::string>(&rule)) {
                return *error;
            }
            settings.passRule = std::move(std::get<PassRule>(rule));
        } else if (name == "configAnswer") {
            auto answer = ConfigAnswer::FromJson(value);
            if (auto* error = std::get_if<std::string>(&answer)) {
                return *error;
            }
            settings.configAnswer =
                std::make_shared<const ConfigAnswer>(std::move(std::get<ConfigAnswer>(answer)));
        } else {
            return name + ": unknown setting";
        }
    }

    if (auto host = environment("REDEEM_SERVER_HOST")) {
        settings.host = *host;
    }
    if (auto port = environment("REDEEM_SERVER_PORT")) {
        auto parsed = ParsePort(*port);
        if (!parsed) {
            return std::string("REDEEM_SERVER_PORT: must be a whole number from 0 to 65535");
        }
        settings.port = *parsed;
    }
    if (auto key = environment("REDEEM_SERVER_KEY")) {
        settings.transportKey = *key;
    }
    if (auto store = environment("REDEEM_SERVER_STORE")) {
        settings.storePath = *store;
    }

    if (settings.host.empty()) {
        return std::string("host: must not be empty");
    }
    if (!IsTransportKey(settings.transportKey)) {
        return std::string("transportKey: must be 16 ASCII letters or digits (setting or REDEEM_SERVER_KEY)");
    }
    if (settings.storePath.empty()) {
        return std::string("storePath: must not be empty");
    }
    if (!settings.configAnswer) {
        return std::string("configAnswer: missing");
    }
    return settings;
}

std::variant<Settings, std::string> Settings::Load(const std::string& path,
                                                   const EnvironmentReader& environment) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "cannot read settings file " + path;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return "cannot read settings file " + path;
    }
    auto settings = Parse(text.str(), environment);
    if (auto* error = std::get_if<std::string>(&settings)) {
        return path + ": " + *error;
    }
    return settings;
}

EnvironmentReader ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

}  // namespace Redeem
