/*
 * Reads the settings file once and hands the same text to three readers in turn: the framework's,
 * the redeem SDK's and the host's own. The first failure ends the load. The server address is
 * settled last, so both SDKs end up with the same one whenever the framework or the caller names
 * it.
 */
#include "app/RunSettings.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <utility>

#include "platform/io/Files.h"

namespace Host {

namespace {

Core::Status ReadHostSettings(std::string_view text, const std::filesystem::path& file, HostSettings& out) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so this one check covers syntax errors as well as arrays and plain values.
    if (!json.is_object()) {
        return Core::InvalidArgumentError("the settings " + file.string() + " are not a JSON object");
    }
    for (auto [key, target] : {std::pair{"nativeClassName", &out.nativeClassName},
                               std::pair{"applicationIdentifier", &out.applicationIdentifier}}) {
        // An absent member leaves the default from HostSettings in place.
        if (json.contains(key)) {
            if (!json[key].is_string()) {
                return Core::InvalidArgumentError(std::string("the settings ") + file.string() + ": \"" +
                                                  key + "\" must be a text");
            }
            *target = json[key].get<std::string>();
        }
    }
    return {};
}

}  // namespace

Core::Result<RunSettings> LoadRunSettings(const std::filesystem::path& config, const std::string& server) {
    RunSettings s;
    // One read for the three readers of the file; the errors are those of the framework's own Load.
    Core::Result<std::string> text = Io::Files::Read(config);
    // A missing file gets its own message; other read errors pass through as they are.
    if (text.status().kind() == Core::StatusKind::NotFound) {
        return Core::NotFoundError("settings file " + config.string() + " is missing");
    }
    if (!text.ok()) {
        return text.status();
    }
    auto framework = Norvik::Extra::Settings::FromText(*text, config.string());
    if (!framework.ok()) {
        return framework.status();
    }
    s.framework = *std::move(framework);
    // Also gets the folder of the settings file, not just the text.
    auto vexa = VexaNS::VexaSettings::Parse(*text, config.parent_path());
    if (!vexa.ok()) {
        return vexa.status();
    }
    s.vexa = *std::move(vexa);
    // One server for both: the framework's settings already carry the environment's override.
    if (!s.framework.serverBaseUrl.empty()) {
        s.vexa.serverBaseUrl = s.framework.serverBaseUrl;
    }
    if (auto read = ReadHostSettings(*text, config, s.host); !read.ok()) {
        return read;
    }
    // Runs after the parsing above, so the caller's server wins over the file and the environment.
    // All trailing slashes go: "base//" becomes "base".
    if (!server.empty()) {
        std::string base = server;
        while (!base.empty() && base.back() == '/') {
            base.pop_back();
        }
        s.framework.serverBaseUrl = base;
        s.vexa.serverBaseUrl = base;
    }
    return s;
}

}  // namespace Host
