#pragma once
// Readers for component fields in templates and atlases. A missing key gives the fallback; a value of
// the wrong shape throws TemplateError naming the key, so instantiation reports it.
// Vectors are JSON arrays ([x, y] or [x, y, z]); colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)]
// with components 0..1.
// Only json_fwd.hpp comes with this one: a Deserialize that reads members of the JSON value itself
// includes nlohmann/json.hpp.

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/TemplateError.h"

namespace Scene {

class Fields {
public:
    static bool ReadBool(const nlohmann::json& obj, std::string_view key, bool fallback);
    static int ReadInt(const nlohmann::json& obj, std::string_view key, int fallback);
    static float ReadFloat(const nlohmann::json& obj, std::string_view key, float fallback);
    static std::string ReadString(const nlohmann::json& obj, std::string_view key, std::string fallback);
    static Core::Vector2 ReadVector2(const nlohmann::json& obj, std::string_view key, Core::Vector2 fallback);
    // A two-element array gives z = fallback.z.
    static Core::Vector3 ReadVector3(const nlohmann::json& obj, std::string_view key, Core::Vector3 fallback);
    static Core::Color ReadColor(const nlohmann::json& obj, std::string_view key, Core::Color fallback);
    // Throws unless obj is a JSON object whose keys are all in allowed (catches misspelt fields).
    static void RequireOnly(const nlohmann::json& obj, std::initializer_list<std::string_view> allowed,
                            std::string_view what);
};

}  // namespace Scene
