#pragma once
// The device's and app's static information as the native side reports it ("getStaticInfo").

#include <string>
#include <string_view>

namespace AmbrelNS {

struct StaticInfo {
    std::string gameName;
    std::string pn;  // package name
    std::string appVersion;
    std::string deviceid;
    std::string platform;
    std::string idfa;
    std::string uid;
    std::string sessionId;
    std::string idfv;
    std::string android_id;
    std::string band;
    std::string model;
    std::string deviceName;
    std::string systemVersion;
    std::string network;

    // Every field by name, in the order above, compact.
    std::string toJson() const;
    // By field name; absent fields stay "". A text that is not a JSON object gives all fields "" (logged).
    static StaticInfo fromJson(std::string_view text);

    friend bool operator==(const StaticInfo&, const StaticInfo&) = default;
};

}  // namespace AmbrelNS
