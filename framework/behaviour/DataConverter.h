#pragma once
// DataConverter: the text form of named-variable data values: standard Base64 of the value's
// little-endian bytes. Reading an absent, empty or short text gives the default (false, 0, "", white,
// zero vectors, the zero rect); bytes beyond those needed are ignored.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Casual {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

class DataConverter {
public:
    static std::string GetString(bool value);
    static std::string GetString(int32_t value);
    static std::string GetString(float value);
    static std::string GetString(std::string_view value);
    static std::string GetString(const Core::Color& value);
    static std::string GetString(const Core::Vector2& value);
    static std::string GetString(const Core::Vector3& value);
    static std::string GetString(const Vector4& value);
    static std::string GetString(const Core::Rect& value);

    static bool ToBoolean(std::string_view text);
    static int32_t ToInt32(std::string_view text);
    static float ToSingle(std::string_view text);
    static std::string ToString(std::string_view text);
    static Core::Color ToColor(std::string_view text);
    static Core::Vector2 ToVector2(std::string_view text);
    static Core::Vector3 ToVector3(std::string_view text);
    static Vector4 ToVector4(std::string_view text);
    static Core::Rect ToRect(std::string_view text);
};

}  // namespace Casual
