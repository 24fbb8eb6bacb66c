#pragma once
// Records: the classes the persistence service stores. A record class lists its members once, by name
// and member pointer, in the order the record text asks for:
//
//   struct ShopEntity : Persist::BaseEntity<ShopEntity> {
//       int32_t Coins = 0;
//       std::vector<std::string> Items;
//       static constexpr auto Fields() {
//           return std::tuple{Persist::Member("Coins", &ShopEntity::Coins),
//                             Persist::Member("Items", &ShopEntity::Items)};
//       }
//   };
//
// The members of `RecordBase` (when the class names one other than itself) follow its own, so a typed
// record ends with the "Id" of BaseEntity. A class that derives from a record must declare its own
// Fields() and RecordBase. The class must be default-constructible: reading starts from a new object,
// so a member that the text lacks keeps its constructor value.
//
// Member values: bool, integers of every width, float, double, std::string, enumerations (written by
// name: declare `constexpr auto PersistEnumNames(E) { return std::array{std::pair{E::A, "A"}, ...}; }`
// beside the enumeration), std::vector, std::map (text keys: a JSON object; other keys: an array of
// {"Key":k,"Value":v}), std::optional and std::shared_ptr (empty: null) and nested records.
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/persist/IBaseEntity.h"
#include "framework/persist/OrderedMap.h"
#include "framework/persist/RecordType.h"
#include "platform/io/Json.h"

namespace Norvik::Extra::Persist {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    PersistEnumNames(e);
};

// Thrown by the readers when a member's value does not fit its type (serializers catch it).
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class V>
struct IsMap<OrderedMap<V>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class V>
struct IsSharedPtr<std::shared_ptr<V>> : std::true_type {};

template <class T, class Fn>
void ForEachField(Fn&& fn) {
    std::apply([&](auto... field) { (fn(field), ...); }, T::Fields());
    if constexpr (requires { typename T::RecordBase; }) {
        if constexpr (!std::is_same_v<typename T::RecordBase, T>) {
            ForEachField<typename T::RecordBase>(fn);
        }
    }
}

template <NamedEnum E>
const char* EnumName(E value) {
    for (const auto& [v, name] : PersistEnumNames(E{})) {
        if (v == value) {
            return name;
        }
    }
    return nullptr;
}

[[noreturn]] void Mismatch(std::string_view path, std::string_view expected);

// --- the record text writer ---
template <class V>
void WriteValue(Io::Json::RecordWriter& w, const V& v);

template <Record T>
void WriteRecord(Io::Json::RecordWriter& w, const T& record) {
    w.BeginObject();
    ForEachField<T>([&](auto field) {
        w.Key(field.name);
        WriteValue(w, record.*(field.member));
    });
    w.EndObject();
}

template <class V>
void WriteValue(Io::Json::RecordWriter& w, const V& v) {
    if constexpr (std::is_same_v<V, bool>) {
        w.Bool(v);
    } else if constexpr (std::is_integral_v<V>) {
        if constexpr (std::is_signed_v<V>) {
            w.Int(static_cast<int64_t>(v));
        } else {
            w.UInt(static_cast<uint64_t>(v));
        }
    } else if constexpr (std::is_same_v<V, float>) {
        w.Float(v);
    } else if constexpr (std::is_same_v<V, double>) {
        w.Double(v);
    } else if constexpr (std::is_same_v<V, std::string>) {
        w.String(v);
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(NamedEnum<V>, "an enumeration in a record needs PersistEnumNames");
        if (const char* name = EnumName(v)) {
            w.String(name);
        } else {
            // A value without a member name: its number as text, which the reader accepts too.
            w.String(std::to_string(static_cast<int64_t>(v)));
        }
    } else if constexpr (IsVector<V>::value) {
        w.BeginArray();
        for (const auto& item : v) {
            WriteValue(w, item);
        }
        w.EndArray();
    } else if constexpr (IsMap<V>::value) {
        if constexpr (std::is_same_v<typename V::key_type, std::string>) {
            w.BeginObject();
            for (const auto& [key, value] : v) {
                w.Key(key);
                WriteValue(w, value);
            }
            w.EndObject();
        } else {
            w.BeginArray();
            for (const auto& [key, value] : v) {
                w.BeginObject();
                w.Key("Key");
                WriteValue(w, key);
                w.Key("Value");
                WriteValue(w, value);
                w.EndObject();
            }
            w.EndArray();
        }
    } else if constexpr (IsOptional<V>::value || IsSharedPtr<V>::value) {
        if (v) {
            WriteValue(w, *v);
        } else {
            w.Null();
        }
    } else if constexpr (Record<V>) {
        WriteRecord(w, v);
    } else {
        static_assert(sizeof(V) == 0, "this member type cannot be stored in a record");
    }
}

// --- the neutral tree (binary and XML formats, and every reader) ---
template <class V>
Io::Json::Value ToTree(const V& v);

template <Record T>
Io::Json::Value RecordToTree(const T& record) {
    Io::Json::Value out = Io::Json::Value::object();
    ForEachField<T>([&](auto field) { out[field.name] = ToTree(record.*(field.member)); });
    return out;
}

template <class V>
Io::Json::Value ToTree(const V& v) {
    using Json = Io::Json::Value;
    if constexpr (std::is_same_v<V, bool> || std::is_integral_v<V> || std::is_same_v<V, std::string>) {
        return Json(v);
    } else if constexpr (std::is_floating_point_v<V>) {
        return Json(static_cast<double>(v));
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(NamedEnum<V>, "an enumeration in a record needs PersistEnumNames");
        const char* name = EnumName(v);
        return name ? Json(name) : Json(std::to_string(static_cast<int64_t>(v)));
    } else if constexpr (IsVector<V>::value) {
        Json out = Json::array();
        for (const auto& item : v) {
            out.push_back(ToTree(item));
        }
        return out;
    } else if constexpr (IsMap<V>::value) {
        if constexpr (std::is_same_v<typename V::key_type, std::string>) {
            Json out = Json::object();
            for (const auto& [key, value] : v) {
                out[key] = ToTree(value);
            }
            return out;
        } else {
            Json out = Json::array();
            for (const auto& [key, value] : v) {
                Json pair = Json::object();
                pair["Key"] = ToTree(key);
                pair["Value"] = ToTree(value);
                out.push_back(std::move(pair));
            }
            return out;
        }
    } else if constexpr (IsOptional<V>::value || IsSharedPtr<V>::value) {
        return v ? ToTree(*v) : Json(nullptr);
    } else if constexpr (Record<V>) {
        return RecordToTree(v);
    } else {
        static_assert(sizeof(V) == 0, "this member type cannot be stored in a record");
    }
}

// J is Io::Json::Value or, for a JSON record text whose member order counts, Io::Json::OrderedValue.
template <class V, class J>
void FromTree(const J& j, V& v, const std::string& path);

template <Record T, class J>
void RecordFromTree(const J& j, T& record, const std::string& path) {
    if (!j.is_object()) {
        Mismatch(path, "an object");
    }
    ForEachField<T>([&](auto field) {
        auto it = j.find(field.name);
        if (it != j.end()) {
            FromTree(*it, record.*(field.member), path.empty() ? field.name : path + "." + field.name);
        }
    });
}

template <class V, class J>
void FromTree(const J& j, V& v, const std::string& path) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) {
            Mismatch(path, "true or false");
        }
        v = j.template get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        if (!j.is_number_integer()) {
            Mismatch(path, "a whole number");
        }
        if (j.is_number_unsigned()) {
            const uint64_t u = j.template get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<V>::max())) {
                Mismatch(path, "a number in range");
            }
            v = static_cast<V>(u);
        } else {
            const int64_t i = j.template get<int64_t>();
            if constexpr (std::is_signed_v<V>) {
                if (i < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
                    i > static_cast<int64_t>(std::numeric_limits<V>::max())) {
                    Mismatch(path, "a number in range");
                }
            } else {
                if (i < 0 ||
                    static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<V>::max())) {
                    Mismatch(path, "a number in range");
                }
            }
            v = static_cast<V>(i);
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) {
            Mismatch(path, "a number");
        }
        v = static_cast<V>(j.template get<double>());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (j.is_null()) {
            v.clear();
        } else if (j.is_string()) {
            v = j.template get<std::string>();
        } else {
            Mismatch(path, "a text");
        }
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(NamedEnum<V>, "an enumeration in a record needs PersistEnumNames");
        using U = std::underlying_type_t<V>;
        if (j.is_string()) {
            const std::string text = j.template get<std::string>();
            for (const auto& [value, name] : PersistEnumNames(V{})) {
                if (text == name) {
                    v = value;
                    return;
                }
            }
            U number{};
            FromTree(Io::Json::Parse(text).value_or(Io::Json::Value()), number, path);
            v = static_cast<V>(number);
        } else {
            U number{};
            FromTree(j, number, path);
            v = static_cast<V>(number);
        }
    } else if constexpr (IsVector<V>::value) {
        v.clear();
        if (j.is_null()) {
            return;
        }
        if (!j.is_array()) {
            Mismatch(path, "an array");
        }
        for (size_t i = 0; i < j.size(); ++i) {
            typename V::value_type item{};
            FromTree(j[i], item, path + "[" + std::to_string(i) + "]");
            v.push_back(std::move(item));
        }
    } else if constexpr (IsMap<V>::value) {
        v.clear();
        if (j.is_null()) {
            return;
        }
        if constexpr (std::is_same_v<typename V::key_type, std::string>) {
            if (!j.is_object()) {
                Mismatch(path, "an object");
            }
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename V::mapped_type value{};
                FromTree(it.value(), value, path + "." + it.key());
                v[it.key()] = std::move(value);
            }
        } else {
            if (!j.is_array()) {
                Mismatch(path, "an array of Key/Value pairs");
            }
            for (const auto& pair : j) {
                if (!pair.is_object() || !pair.contains("Key") || !pair.contains("Value")) {
                    Mismatch(path, "an array of Key/Value pairs");
                }
                typename V::key_type key{};
                typename V::mapped_type value{};
                FromTree(pair["Key"], key, path + ".Key");
                FromTree(pair["Value"], value, path + ".Value");
                v[std::move(key)] = std::move(value);
            }
        }
    } else if constexpr (IsOptional<V>::value) {
        if (j.is_null()) {
            v.reset();
        } else {
            typename V::value_type inner{};
            FromTree(j, inner, path);
            v = std::move(inner);
        }
    } else if constexpr (IsSharedPtr<V>::value) {
        if (j.is_null()) {
            v.reset();
        } else {
            auto inner = std::make_shared<typename V::element_type>();
            FromTree(j, *inner, path);
            v = std::move(inner);
        }
    } else if constexpr (Record<V>) {
        if (!j.is_null()) {
            RecordFromTree(j, v, path);
        }
    } else {
        static_assert(sizeof(V) == 0, "this member type cannot be stored in a record");
    }
}

// Whether an object text names at least one member of T (always true for a class without members).
// A text that names none is another record, or a misspelt one: reading it would give a default record.
template <Record T, class J>
bool HoldsAnyMember(const J& j) {
    bool any = false;
    bool listed = false;
    ForEachField<T>([&](auto field) {
        listed = true;
        any = any || j.contains(field.name);
    });
    return any || !listed;
}

// The top-level read: an object that holds none of the record's members does not fit it.
template <Record T, class J>
void RecordFromText(const J& j, T& record) {
    if (j.is_object() && !HoldsAnyMember<T>(j)) {
        throw RecordFormatError("the text holds none of the members of " + SimpleTypeName(typeid(T)));
    }
    RecordFromTree(j, record, {});
}

template <class T>
IBaseEntity* AsEntity(void* record) {
    if constexpr (std::is_base_of_v<IBaseEntity, T>) {
        return static_cast<T*>(record);
    } else {
        return nullptr;
    }
}

}  // namespace Detail

// Compiled where this header is included; a record's own library instantiates it once for the headers
// that only declare it (RecordType.h).
template <Record T>
const RecordType& RecordTypeOf() {
    static const RecordType type{
        std::type_index(typeid(T)),
        SimpleTypeName(typeid(T)),
        [](const void* r, Io::Json::RecordWriter& w) { Detail::WriteRecord(w, *static_cast<const T*>(r)); },
        [](const void* r) { return Detail::RecordToTree(*static_cast<const T*>(r)); },
        [](const Io::Json::Value& j, void* r) { Detail::RecordFromText(j, *static_cast<T*>(r)); },
        [](const Io::Json::OrderedValue& j, void* r) { Detail::RecordFromText(j, *static_cast<T*>(r)); },
        []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
        &Detail::AsEntity<T>,
    };
    return type;
}

// The record text of a record (compact JSON, without the byte-order mark).
template <Record T>
std::string ToRecordText(const T& record) {
    Io::Json::RecordWriter w;
    Detail::WriteRecord(w, record);
    return w.Take();
}

}  // namespace Norvik::Extra::Persist
