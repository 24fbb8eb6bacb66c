#pragma once
// Names of the table enumerations: the text of a member is its name ("PayPal" for CurrencyType::PayPal).
// An enumeration opts in by specialising EnumNames with its names in value order, starting at 0.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace cfg {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Names.size();
};

// The member's name; a value without a member prints as its number.
template <NamedEnum E>
std::string EnumToString(E value) {
    const auto i = static_cast<int64_t>(value);
    const auto& names = EnumNames<E>::Names;
    if (i >= 0 && static_cast<size_t>(i) < names.size()) {
        return std::string(names[static_cast<size_t>(i)]);
    }
    return std::to_string(i);
}

// The member with that exact name, or none.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
    const auto& names = EnumNames<E>::Names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

}  // namespace cfg
