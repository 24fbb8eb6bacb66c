#include "app/RunSettings.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/io/Files.h"

namespace Host {

namespace {

Core::Status ReadHostSettings(const std::filesystem::path& file, HostSettings& out) {
    auto read = Io::Files::Read(file);
    if (!read.ok()) {
        return read.status();
    }
    auto json = nlohmann::json::parse(*read, nullptr, false);
    if (!json.is_object()) {
        return Core::InvalidArgumentError("the settings " + file.string() + " are not a JSON object");
    }
    for (auto [key, target] : {std::pair{"nativeClassName", &out.nativeClassName},
                               std::pair{"applicationIdentifier", &out.applicationIdentifier}}) {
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
    auto framework = Norvik::Extra::Settings::Load(config);
    if (!framework.ok()) {
        return framework.status();
    }
    s.framework = *std::move(framework);
    auto vexa = VexaNS::VexaSettings::Load(config.string());
    if (!vexa.ok()) {
        return vexa.status();
    }
    s.vexa = *std::move(vexa);
    // One server for both: the framework's settings already carry the environment's override.
    if (!s.framework.serverBaseUrl.empty()) {
        s.vexa.serverBaseUrl = s.framework.serverBaseUrl;
    }
    if (auto read = ReadHostSettings(config, s.host); !read.ok()) {
        return read;
    }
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
