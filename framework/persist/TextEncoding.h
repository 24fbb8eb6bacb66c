#pragma once
// The text encoding of record files: UTF-8 (the default, mark EF BB BF) or UTF-16 little-endian
// (mark FF FE).
#include <cstdint>
#include <string>
#include <string_view>

namespace Norvik::Extra::Persist {

enum class TextEncoding : int32_t {
    UTF8 = 0,     // UTF-8
    Unicode = 1,  // UTF-16, little-endian
};

// The byte-order mark of an encoding.
std::string_view ByteOrderMark(TextEncoding encoding);
// UTF-8 text to the bytes of the encoding, with the mark in front when withMark.
std::string EncodeText(std::string_view utf8, TextEncoding encoding, bool withMark);
// Bytes of the encoding to UTF-8 text; a leading mark of that encoding is skipped (a UTF-8 mark in
// front of UTF-16 bytes too, so a file written as UTF-8 still reads).
std::string DecodeText(std::string_view bytes, TextEncoding encoding);

}  // namespace Norvik::Extra::Persist
