/*
 * Decides by two lists of texts whether a device passes. FromJson checks the rule strictly and
 * fills the lists, and Passes looks the channel and the device id up in them.
 */
#include "server/PassRule.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Redeem {
namespace {

// A value that is not a text counts as not listed, so it does not refuse the device. The
// comparison is exact, including case.
bool Listed(const std::vector<std::string>& list, const nlohmann::json& value) {
    if (!value.is_string()) {
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A missing member gives an empty list, which refuses nobody. A null is not the same as missing:
// it is no array and is an error.
Core::Result<std::vector<std::string>> TextList(const nlohmann::json& rule, const char* name) {
    std::vector<std::string> list;
    auto it = rule.find(name);
    if (it == rule.end()) {
        return list;
    }
    if (!it->is_array()) {
        return Core::InvalidArgumentError(std::string("passRule.") + name + ": must be an array of texts");
    }
    for (const auto& entry : *it) {
        if (!entry.is_string()) {
            return Core::InvalidArgumentError(std::string("passRule.") + name +
                                              ": must be an array of texts");
        }
        list.push_back(entry.get<std::string>());
    }
    return list;
}

}  // namespace

Core::Result<PassRule> PassRule::FromJson(const nlohmann::json& rule) {
    if (!rule.is_object()) {
        return Core::InvalidArgumentError("passRule: must be an object");
    }
    // Unknown names are errors, so a misspelt list name is reported and not silently ignored.
    for (const auto& [name, value] : rule.items()) {
        if (name != "refusedChannels" && name != "refusedDevices") {
            return Core::InvalidArgumentError("passRule." + name + ": unknown setting");
        }
    }
    PassRule result;
    auto channels = TextList(rule, "refusedChannels");
    if (!channels.ok()) {
        return channels.status();
    }
    auto devices = TextList(rule, "refusedDevices");
    if (!devices.ok()) {
        return devices.status();
    }
    result.refusedChannels = std::move(channels).value();
    result.refusedDevices = std::move(devices).value();
    return result;
}

bool PassRule::Passes(const nlohmann::json& channel, const nlohmann::json& deviceId) const {
    return !Listed(refusedChannels, channel) && !Listed(refusedDevices, deviceId);
}

}  // namespace Redeem
