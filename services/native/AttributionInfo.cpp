/*
 * Converts the install attribution to and from JSON, with the same five keys in both directions.
 */
#include "services/native/AttributionInfo.h"

#include <nlohmann/json.hpp>

#include "services/native/NativeJson.h"

namespace AmbrelNS {

std::string AttributionInfo::ToJson() const {
    // The ordered type writes keys in the order they are added; the default json type would sort
    // them by name.
    nlohmann::ordered_json out;
    out["attrid"] = attrid;
    out["network"] = network;
    out["campaign"] = campaign;
    out["adgroup"] = adgroup;
    out["creative"] = creative;
    return out.dump();
}

std::optional<AttributionInfo> AttributionInfo::FromJson(std::string_view text) {
    auto object = Detail::ParseObject(text, "attribution");
    if (!object) {
        return std::nullopt;
    }
    // An object with none of the keys, such as {}, still gives a value with empty fields, not
    // nullopt.
    AttributionInfo info;
    Detail::ReadText(*object, "attrid", info.attrid);
    Detail::ReadText(*object, "network", info.network);
    Detail::ReadText(*object, "campaign", info.campaign);
    Detail::ReadText(*object, "adgroup", info.adgroup);
    Detail::ReadText(*object, "creative", info.creative);
    return info;
}

}  // namespace AmbrelNS
