#pragma once
// Which devices get the configuration answer and which get {"isSuccess":false} (the game then keeps its
// redeem SDK closed for the run).

#include "platform/core/Status.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Redeem {

struct PassRule {
    std::vector<std::string> refusedChannels;  // attribution channels that do not pass
    std::vector<std::string> refusedDevices;   // device ids that do not pass

    // Reads {"refusedChannels": [...], "refusedDevices": [...]}; both lists are optional.
    [[nodiscard]] static Core::Result<PassRule> FromJson(const nlohmann::json& rule);

    // A device passes unless its channel or its device id is listed. A member the device sent as null
    // matches nothing.
    [[nodiscard]] bool Passes(const nlohmann::json& channel, const nlohmann::json& deviceId) const;
};

}  // namespace Redeem
