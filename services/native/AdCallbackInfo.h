#pragma once
// The JSON texts of the native ad callbacks: {unitId, callbackInfo {network, placementId, adsourceId}}
// for every callback but a failed rewarded video, which sends {unitId, code, message}.

#include <optional>
#include <string>
#include <string_view>

#include "services/native/CallbackInfo.h"

namespace AmbrelNS {

struct AdCallbackInfo {
    std::string unitId;
    CallbackInfo callbackInfo;  // fields "" when the text has none

    // By field name; nullopt (logged) when the text is not a JSON object.
    static std::optional<AdCallbackInfo> FromJson(std::string_view text);
};

struct AdCallbackFailInfo {
    std::string unitId;
    std::string code;  // a numeric code is taken as its decimal text
    std::string message;

    // By field name; nullopt (logged) when the text is not a JSON object.
    static std::optional<AdCallbackFailInfo> FromJson(std::string_view text);
};

}  // namespace AmbrelNS
