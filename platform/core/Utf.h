// Utf: conversions between UTF-8 (our texts) and UTF-16 code units (what the game's text lengths and
// indices count), and a code point reader.
//
// Malformed input never fails: each maximal ill-formed subsequence of UTF-8, and each unpaired
// surrogate of UTF-16, becomes one U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Core {

inline constexpr char32_t kReplacementChar = 0xFFFD;

/// UTF-8 -> UTF-16 code units.
std::u16string Utf8ToUtf16(std::string_view utf8);
/// UTF-16 code units -> UTF-8.
std::string Utf16ToUtf8(std::u16string_view utf16);
/// The number of UTF-16 code units the text has (a text's length as the game counts it).
size_t Utf16Length(std::string_view utf8);

/// Reads the code point at pos and moves pos past it (U+FFFD for a malformed sequence, which still
/// advances). Precondition: pos < text.size().
char32_t NextCodePoint(std::string_view text, size_t& pos);
/// Appends the UTF-8 form of a code point (surrogates and values above U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

/// Calls fn(char32_t) for each code point of a UTF-8 text, in order.
template <class Fn>
void ForEachCodePoint(std::string_view utf8, Fn&& fn) {
    size_t pos = 0;
    while (pos < utf8.size()) {
        fn(NextCodePoint(utf8, pos));
    }
}

}  // namespace Core
