#pragma once
// The redeem SDK's typed access to the device's preferences store. Every key it writes is "VEXA_"
// followed by a name, and each written key is registered once, with its type, in the text under
// "VEXA_all_keys", so the whole state can be listed (GetAll) and sent to the server.
//
// Registry: the concatenation, in order of first writing, of "<full key>#<type digit>," (1 integer,
// 2 text, 3 float); the registry key itself is never listed.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Io {
class Preferences;
}

namespace VexaNS {

class VexaStore {
public:
    static constexpr std::string_view keyPrefix = "VEXA_";
    static constexpr std::string_view ALL_KEYS = "VEXA_all_keys";

    // The store behind every operation. Not owned; must outlive its use; nullptr unbinds. Without a
    // store, reads give their defaults and writes are dropped (logged).
    static void Bind(Io::Preferences* preferences);

    // name: the key without the prefix.
    static int32_t GetInt(std::string_view name, int32_t defaultValue = 0);
    static void SetInt(std::string_view name, int32_t value);
    static void AddInt(std::string_view name, int32_t value);
    static std::string GetString(std::string_view name, std::string_view defaultValue = {});
    static void SetString(std::string_view name, std::string_view value);
    static float GetFloat(std::string_view name, float defaultValue = 0.0f);
    static void SetFloat(std::string_view name, float value);
    static void AddFloat(std::string_view name, float value);
    // Flushes the store to its file.
    static void Save();

    // Every registered key with its stored value as text (integers in decimal, floats by
    // VexaBase::FloatToStirng), in registry order. A key registered with two types is listed once, with
    // the value it holds now.
    static std::vector<std::pair<std::string, std::string>> GetAll();

    // Writes under a full key, then registers it.
    static void InnerSetInt(std::string_view fullKey, int32_t value);
    static void InnerSetString(std::string_view fullKey, std::string_view value);
    static void InnerSetFloat(std::string_view fullKey, float value);
    // Appends "<fullKey>#<type>," to the registry unless that entry is there already.
    static void RecordKey(std::string_view fullKey, int type);
};

}  // namespace VexaNS
