/*
 * Lenient JSON reading shared by the parsers of native texts: ParseObject checks the outer shape,
 * then ReadText fills one field at a time.
 */
#include "services/native/NativeJson.h"

#include "platform/core/Log.h"

namespace AmbrelNS::Detail {

std::optional<Io::Json::Value> ParseObject(std::string_view text, std::string_view what) {
    Core::Result<Io::Json::Value> parsed = Io::Json::Parse(text);
    if (!parsed.ok()) {
        Core::Log::Warning("Ambrel: " + std::string(what) + " is not JSON: " + parsed.status().message());
        return std::nullopt;
    }
    // Valid JSON such as [1] or "a" is refused here, since ReadText looks fields up by key.
    if (!parsed->is_object()) {
        Core::Log::Warning("Ambrel: " + std::string(what) + " is not a JSON object");
        return std::nullopt;
    }
    return *std::move(parsed);
}

void ReadText(const Io::Json::Value& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    // The string 12 and the number 12 both give "12"; true or null leaves out untouched.
    if (it->is_string()) {
        out = it->get<std::string>();
    } else if (it->is_number()) {
        // Native sides differ on whether codes travel as numbers or texts.
        out = it->dump();
    }
}

}  // namespace AmbrelNS::Detail
