/*
 * Reads the two JSON texts of ad callbacks into structs. Both readers pass through
 * Detail::ParseObject first: no object means nullopt, while an object always gives a result,
 * whatever fields it has.
 */
#include "services/native/AdCallbackInfo.h"

#include "services/native/NativeJson.h"

namespace AmbrelNS {

std::optional<AdCallbackInfo> AdCallbackInfo::FromJson(std::string_view text) {
    auto object = Detail::ParseObject(text, "ad callback");
    if (!object) {
        return std::nullopt;
    }
    AdCallbackInfo info;
    Detail::ReadText(*object, "unitId", info.unitId);
    // A callbackInfo that is not an object, such as null or a string, is skipped like a missing
    // one, so the unitId still reaches the caller.
    if (auto it = object->find("callbackInfo"); it != object->end() && it->is_object()) {
        Detail::ReadText(*it, "network", info.callbackInfo.network);
        Detail::ReadText(*it, "placementId", info.callbackInfo.placementId);
        Detail::ReadText(*it, "adsourceId", info.callbackInfo.adsourceId);
    }
    return info;
}

std::optional<AdCallbackFailInfo> AdCallbackFailInfo::FromJson(std::string_view text) {
    auto object = Detail::ParseObject(text, "ad failure callback");
    if (!object) {
        return std::nullopt;
    }
    AdCallbackFailInfo info;
    Detail::ReadText(*object, "unitId", info.unitId);
    Detail::ReadText(*object, "code", info.code);
    Detail::ReadText(*object, "message", info.message);
    return info;
}

}  // namespace AmbrelNS
