#pragma once
// Reading of the native side's JSON texts by field name: absent fields keep their defaults, unknown
// ones are ignored. Private to the bridge.

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Json.h"

namespace AmbrelNS::Detail {

// The text as a JSON object; nullopt (and a warning naming what) when it is not one.
std::optional<Io::Json::Value> ParseObject(std::string_view text, std::string_view what);

// Sets out from object[key] when that is a text (a number is taken as its decimal text); null, absent
// or any other kind leaves out as it is.
void ReadText(const Io::Json::Value& object, const char* key, std::string& out);

}  // namespace AmbrelNS::Detail
