/*
 * Reads typed values out of JSON objects for components and reports bad ones as TemplateError.
 * Each reader goes through Lookup, returns the fallback when that finds nothing, and otherwise
 * checks the JSON type before converting. Since a misspelt optional key would just look missing to
 * a reader, Deserialize methods call RequireOnly first to reject unknown keys.
 */
#include "platform/scene/Fields.h"

#include <nlohmann/json.hpp>

namespace Scene {

namespace {
// Returns nullptr for a missing key, for an explicit null and when obj is not an object, so all
// three lead to the fallback. The pointer refers into obj and lives only as long as it does.
const nlohmann::json* Lookup(const nlohmann::json& obj, std::string_view key) {
    if (!obj.is_object()) {
        return nullptr;
    }
    auto it = obj.find(std::string(key));
    if (it == obj.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}
// Being noreturn, it lets the readers use the value right after a failed check, and lets ReadColor
// end without a return.
[[noreturn]] void Wrong(std::string_view key, const char* expected) {
    throw TemplateError("field '" + std::string(key) + "': expected " + expected);
}
float Number(const nlohmann::json& v, std::string_view key) {
    if (!v.is_number()) {
        Wrong(key, "numbers");
    }
    return v.get<float>();
}
}  // namespace

bool Fields::ReadBool(const nlohmann::json& obj, std::string_view key, bool fallback) {
    const nlohmann::json* v = Lookup(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Wrong(key, "true or false");
    }
    return v->get<bool>();
}

int Fields::ReadInt(const nlohmann::json& obj, std::string_view key, int fallback) {
    const nlohmann::json* v = Lookup(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    // Tests how the number is stored, not its value: 3 passes, but 3.0 is a floating-point number
    // in JSON and is refused.
    if (!v->is_number_integer()) {
        Wrong(key, "an integer");
    }
    return v->get<int>();
}

float Fields::ReadFloat(const nlohmann::json& obj, std::string_view key, float fallback) {
    const nlohmann::json* v = Lookup(obj, key);
    return v == nullptr ? fallback : Number(*v, key);
}

std::string Fields::ReadString(const nlohmann::json& obj, std::string_view key, std::string fallback) {
    const nlohmann::json* v = Lookup(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        Wrong(key, "a text");
    }
    return v->get<std::string>();
}

Core::Vector2 Fields::ReadVector2(const nlohmann::json& obj, std::string_view key, Core::Vector2 fallback) {
    const nlohmann::json* v = Lookup(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    // The size is checked before indexing, because operator[] on a const JSON array does not check
    // bounds.
    if (!v->is_array() || v->size() != 2) {
        Wrong(key, "[x, y]");
    }
    return {Number((*v)[0], key), Number((*v)[1], key)};
}

Core::Vector3 Fields::ReadVector3(const nlohmann::json& obj, std::string_view key, Core::Vector3 fallback) {
    const nlohmann::json* v = Lookup(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array() || (v->size() != 2 && v->size() != 3)) {
        Wrong(key, "[x, y] or [x, y, z]");
    }
    // With fallback (0, 0, 5), [1, 2] gives (1, 2, 5) and [1, 2, 3] gives (1, 2, 3).
    return {Number((*v)[0], key), Number((*v)[1], key), v->size() == 3 ? Number((*v)[2], key) : fallback.z};
}

Core::Color Fields::ReadColor(const nlohmann::json& obj, std::string_view key, Core::Color fallback) {
    const nlohmann::json* v = Lookup(obj, key);
    if (v == nullptr) {
        return fallback;
    }
    if (v->is_string()) {
        auto c = Core::Color::Parse(v->get<std::string>());
        if (!c) {
            Wrong(key, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        return *c;
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Without a fourth element alpha is 1, not the alpha of the fallback: [1, 0, 0] is opaque
        // red. The components are not clamped.
        return {Number((*v)[0], key), Number((*v)[1], key), Number((*v)[2], key),
                v->size() == 4 ? Number((*v)[3], key) : 1.0f};
    }
    Wrong(key, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
}

void Fields::RequireOnly(const nlohmann::json& obj, std::initializer_list<std::string_view> allowed,
                         std::string_view what) {
    // Null counts as "no fields given" and passes; the readers then return their fallbacks.
    if (obj.is_null()) {
        return;
    }
    if (!obj.is_object()) {
        throw TemplateError(std::string(what) + ": expected a JSON object");
    }
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) {
            known = known || a == it.key();
        }
        if (!known) {
            throw TemplateError(std::string(what) + ": unknown key '" + it.key() + "'");
        }
    }
}

}  // namespace Scene
