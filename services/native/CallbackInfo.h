#pragma once
// Details of one native ad callback: which network filled it, under which of its placements.

#include <map>
#include <string>

namespace AmbrelNS {

struct CallbackInfo {
    std::string network;
    std::string placementId;
    std::string adsourceId;

    const std::string& GetNetworkFirmId() const { return network; }
    const std::string& GetNetworkPlacement() const { return placementId; }
    const std::string& GetAdSourceId() const { return adsourceId; }
    // Always a new empty map: the native side sends no extra details.
    std::map<std::string, std::string> GetAdditionInfo() const { return {}; }

    friend bool operator==(const CallbackInfo&, const CallbackInfo&) = default;
};

}  // namespace AmbrelNS
