#pragma once
// The install attribution that the native side reports once it knows where the install came from.

#include <optional>
#include <string>
#include <string_view>

namespace AmbrelNS {

struct AttributionInfo {
    std::string attrid;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;

    // {"attrid":...,"network":...,"campaign":...,"adgroup":...,"creative":...}, compact.
    std::string ToJson() const;
    // By field name; absent fields stay "". nullopt (logged) when the text is not a JSON object.
    static std::optional<AttributionInfo> FromJson(std::string_view text);

    friend bool operator==(const AttributionInfo&, const AttributionInfo&) = default;
};

}  // namespace AmbrelNS
