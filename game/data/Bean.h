#pragma once
// The one pattern behind every row type of the configuration tables: a row declares its fields once
// (Reflect::Members, in file order) and is read, printed and written from that list.
//
// Field types: int32_t, int64_t, float, bool, std::string, an enumeration (stored as its int value),
// std::vector of any field type, and another row type (a nested bean, its fields inline).

#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/ByteReader.h"
#include "game/data/EnumNames.h"
#include "game/reflect/Members.h"
#include "platform/core/Format.h"

namespace cfg {

class TableBase;

// The loaded tables by registry name ("Game.TbTask"), handed to every row's Resolve.
using Registry = std::map<std::string, TableBase*, std::less<>>;
// A text translator: (key, source text) -> text.
using Translator = std::function<std::string(const std::string& key, const std::string& text)>;

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupportedField = false;

// Reads one field value in its encoding.
template <class T>
void ReadValue(ByteReader& buf, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = buf.ReadBool();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        out = buf.ReadInt();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        out = buf.ReadLong();
    } else if constexpr (std::is_same_v<T, float>) {
        out = buf.ReadFloat();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = buf.ReadString();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(buf.ReadInt());
    } else if constexpr (IsVector<T>::value) {
        const size_t n = buf.ReadSize();
        out.clear();
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            typename T::value_type element{};
            ReadValue(buf, element);
            out.push_back(std::move(element));
        }
    } else if constexpr (Reflect::HasMembers<T>) {
        Reflect::ForEachMember(out, [&](const char*, auto& field) { ReadValue(buf, field); });
    } else {
        static_assert(kUnsupportedField<T>, "not a table field type");
    }
}

// The text of one field value: numbers in their default text, bools "True"/"False", enumerations by name,
// lists as "[a,b]", nested rows as their ToString.
template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (NamedEnum<T>) {
        return EnumToString(value);
    } else if constexpr (IsVector<T>::value) {
        std::string s = "[";
        for (size_t i = 0; i < value.size(); ++i) {
            s += (i ? "," : "") + ValueText(value[i]);
        }
        return s + "]";
    } else if constexpr (Reflect::HasMembers<T>) {
        return value.ToString();
    } else {
        return Core::Format("{0}", value);
    }
}

// "{ Id:1,NormalBall:5,ColorBall:1,Reward:1000,}": every field as name:value, each followed by ",".
template <Reflect::HasMembers T>
std::string BeanText(const T& bean) {
    std::string s = "{ ";
    Reflect::ForEachMember(bean, [&](const char* name, const auto& field) {
        s += name;
        s += ':';
        s += ValueText(field);
        s += ',';
    });
    return s + "}";
}

// The fixed 32-bit id of a row type, from its full name ("cfg.Game.VexaTask").
constexpr int32_t TypeId(std::string_view fullName) {
    uint32_t h = 2166136261u;
    for (char c : fullName) {
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return std::bit_cast<int32_t>(h);
}

}  // namespace cfg
