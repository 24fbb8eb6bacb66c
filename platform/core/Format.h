// Format: the composite formatting the game texts are written in.
//
//   Format("{0}/{1}", 3, 10)          -> "3/10"
//   Format("{0:F}", 1.5f)             -> "1.50"      F = two decimals; F0..F99 pick the count
//   Format("{0:N2}", 1234.5)          -> "1,234.50"  N0..N99: "," groups, "." decimal point
//   Format("{0:00}:{1:00}", 4, 7)     -> "04:07"     custom: 0 # . , %
//   Format("{0:D3}", 7)               -> "007"       integers only
//   Format("{{{0}}}", 1)              -> "{1}"       doubled braces are literal braces
//
// The culture is invariant. Fractional values round half away from zero on the value's shortest
// round-trip decimal text (so 2.675 -> "2.68", as the text shows it, not as the binary value is).
// Default text of a float or double (no format, "G" or "R") is the shortest text that reads back to the
// same value; "E+XX" exponent form only for exponents >= 17 (float: >= 9; or more when the shortest
// text has more digits) or < -4. "Gn" rounds to n significant digits and switches at exponents >= n.
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
// Bad composites ("{x}", "{3}" with two arguments, a lone brace) are copied as they stand and logged
// as an error; a format pattern that does not fit the value falls back to the default text.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Core {

/// One argument of a composite format: a view of the caller's value, valid for the call only.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, Char, Text };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = static_cast<int64_t>(v);
        } else {
            kind_ = Kind::UInt;
            u_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(bool v) : kind_(Kind::Bool), b_(v) {}
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(char c) : kind_(Kind::Char), c_(c) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    /// Enums print as their underlying number.
    template <class E>
    requires std::is_enum_v<E> FormatArg(E v) : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}

    /// The text of this argument under a format pattern ("" = default text).
    std::string ToString(std::string_view pattern) const;

private:
    Kind kind_ = Kind::Int;
    union {
        int64_t i_ = 0;
        uint64_t u_;
        float f_;
        double d_;
        bool b_;
        char c_;
    };
    std::string_view text_;
};

/// Composite formatting over a list of arguments (see the header comment).
std::string FormatList(std::string_view composite, std::span<const FormatArg> args);

/// Composite formatting: Format("{0}/{1}", a, b). Arguments are integers, floats, doubles, bools
/// ("True"/"False"), enums or texts.
template <class... Args>
std::string Format(std::string_view composite, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(composite, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatList(composite, list);
    }
}

/// The text of a number under one format pattern, as "{0:pattern}" would give it.
std::string ToString(double value, std::string_view pattern = {});
std::string ToString(float value, std::string_view pattern = {});
std::string ToString(int64_t value, std::string_view pattern = {});
std::string ToString(uint64_t value, std::string_view pattern = {});
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, int64_t> && !std::same_as<T, uint64_t>) std::string
    ToString(T value, std::string_view pattern = {}) {
    if constexpr (std::is_signed_v<T>) {
        return ToString(static_cast<int64_t>(value), pattern);
    } else {
        return ToString(static_cast<uint64_t>(value), pattern);
    }
}

/// General format with 7 significant digits ("G7"): 0.1f -> "0.1", 1/3f -> "0.3333333", 1e7f -> "1E+07".
std::string FormatGeneral(float value);
/// General format with 15 significant digits ("G15"): 0.1 + 0.2 -> "0.3".
std::string FormatGeneral(double value);

}  // namespace Core
