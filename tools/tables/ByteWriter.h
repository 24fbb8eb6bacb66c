/*
 * Appends values to one growing byte string, with no names or type marks between them. A reader
 * therefore has to ask for the same types in the same order as WriteValue put them in.
 */
#pragma once
// Tools::ByteWriter: writes the table encoding that cfg::ByteReader reads, always in the shortest form.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/data/Bean.h"
#include "game/reflect/Members.h"

namespace Tools {

class ByteWriter {
public:
    const std::string& Bytes() const { return bytes_; }

    void WriteUint(uint32_t v);
    // Negative numbers become large unsigned ones and take the longest form: -1 is written as F0
    // FF FF FF FF.
    void WriteInt(int32_t v) { WriteUint(static_cast<uint32_t>(v)); }
    void WriteUlong(uint64_t v);
    void WriteLong(int64_t v) { WriteUlong(static_cast<uint64_t>(v)); }
    void WriteFloat(float v);
    void WriteBool(bool v) { bytes_.push_back(v ? '\1' : '\0'); }
    void WriteString(std::string_view s);
    // A size must fit in an int32_t, since the cast keeps only 32 bits.
    void WriteSize(size_t n) { WriteInt(static_cast<int32_t>(n)); }

private:
    void BigEndian(uint64_t v, int n);

    std::string bytes_;
};

// Writes one field value: the mirror of cfg::ReadValue.
template <class T>
void WriteValue(ByteWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.WriteBool(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        out.WriteInt(value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        out.WriteLong(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.WriteFloat(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.WriteString(value);
    } else if constexpr (std::is_enum_v<T>) {
        out.WriteInt(static_cast<int32_t>(value));
    } else if constexpr (cfg::IsVector<T>::value) {
        // The count comes first so the reader knows where to stop; an empty vector is the single
        // byte 0.
        out.WriteSize(value.size());
        for (const auto& element : value) {
            WriteValue(out, element);
        }
    } else if constexpr (Reflect::HasMembers<T>) {
        // Member names are dropped, so the order in which ForEachMember visits them is part of the
        // format.
        Reflect::ForEachMember(value, [&](const char*, const auto& field) { WriteValue(out, field); });
    } else {
        // The condition depends on T, so it is checked only when an unsupported type reaches this
        // branch.
        static_assert(cfg::kUnsupportedField<T>, "not a table field type");
    }
}

}  // namespace Tools
