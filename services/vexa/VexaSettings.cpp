#include "services/vexa/VexaSettings.h"

#include <cctype>

#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace VexaNS {
namespace {

bool IsKeyText(std::string_view key) {
    if (key.size() != 16) {
        return false;
    }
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

std::variant<VexaSettings, std::string> VexaSettings::Parse(std::string_view configText) {
    Io::Json::ParseResult parsed = Io::Json::Parse(configText);
    if (!parsed) {
        return "settings: not JSON (" + parsed.error + ")";
    }
    const Io::Json::Value& root = *parsed.value;
    if (!root.is_object()) {
        return std::string("settings: not a JSON object");
    }
    VexaSettings settings;
    auto url = root.find("serverBaseUrl");
    if (url == root.end() || !url->is_string()) {
        return std::string("settings: \"serverBaseUrl\" is missing or not a text");
    }
    settings.serverBaseUrl = url->get<std::string>();
    if (!IsBaseUrl(settings.serverBaseUrl)) {
        return std::string(
            "settings: \"serverBaseUrl\" must be http:// or https:// with a host and optional port, "
            "without a path or trailing \"/\"");
    }
    auto key = root.find("transportKey");
    if (key == root.end() || !key->is_string()) {
        return std::string("settings: \"transportKey\" is missing or not a text");
    }
    settings.transportKey = key->get<std::string>();
    if (!IsKeyText(settings.transportKey)) {
        return std::string("settings: \"transportKey\" must be exactly 16 ASCII letters or digits");
    }
    return settings;
}

std::variant<VexaSettings, std::string> VexaSettings::Load(const std::string& path) {
    Io::Files::ReadResult file = Io::Files::Read(path);
    if (!file.Ok()) {
        return "settings: cannot read " + path +
               (file.status == Io::Files::ReadStatus::Missing ? std::string(": no such file")
                                                              : ": " + file.error);
    }
    return Parse(file.bytes);
}

}  // namespace VexaNS
