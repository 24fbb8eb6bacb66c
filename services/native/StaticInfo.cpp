/*
 * Reads and writes the device information through one table of names and member pointers, so both
 * directions share the same keys and order.
 */
#include "services/native/StaticInfo.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "services/native/NativeJson.h"

namespace AmbrelNS {

namespace {

using Field = std::pair<const char*, std::string StaticInfo::*>;
// A new field needs an entry here and a larger count. Too many entries do not compile, but too few
// leave a trailing entry with a null name, which both loops would then use.
constexpr std::array<Field, 15> kFields = {{
    {"gameName", &StaticInfo::gameName},
    {"pn", &StaticInfo::pn},
    {"appVersion", &StaticInfo::appVersion},
    {"deviceid", &StaticInfo::deviceid},
    {"platform", &StaticInfo::platform},
    {"idfa", &StaticInfo::idfa},
    {"uid", &StaticInfo::uid},
    {"sessionId", &StaticInfo::sessionId},
    {"idfv", &StaticInfo::idfv},
    {"android_id", &StaticInfo::android_id},
    {"band", &StaticInfo::band},
    {"model", &StaticInfo::model},
    {"deviceName", &StaticInfo::deviceName},
    {"systemVersion", &StaticInfo::systemVersion},
    {"network", &StaticInfo::network},
}};

}  // namespace

std::string StaticInfo::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, member] : kFields) {
        out[name] = this->*member;
    }
    return out.dump();
}

StaticInfo StaticInfo::fromJson(std::string_view text) {
    StaticInfo info;
    auto object = Detail::ParseObject(text, "static info");
    if (!object) {
        return info;
    }
    // Fields are read one by one, so a missing or odd one stays "" without affecting the rest.
    for (const auto& [name, member] : kFields) {
        Detail::ReadText(*object, name, info.*member);
    }
    return info;
}

}  // namespace AmbrelNS
