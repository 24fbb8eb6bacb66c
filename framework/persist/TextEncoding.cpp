/*
 * Converts record text between UTF-8 in memory and the bytes of a file, keeping no state. Encoding
 * puts the mark in front and, for UTF-16, splits each code unit into two bytes; decoding drops a
 * leading mark and joins the pairs again.
 */
#include "framework/persist/TextEncoding.h"

#include "platform/core/Utf.h"
#include "platform/io/Json.h"

namespace Norvik::Extra::Persist {

namespace {
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
}

std::string_view ByteOrderMark(TextEncoding encoding) {
    return encoding == TextEncoding::Unicode ? kUtf16Mark : Io::Json::Utf8Bom;
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding, bool withMark) {
    std::string out;
    if (withMark) {
        out += ByteOrderMark(encoding);
    }
    if (encoding != TextEncoding::Unicode) {
        out += utf8;
        return out;
    }
    // Low byte first whatever the machine's own order: U+20AC becomes AC 20.
    for (char16_t unit : Core::Utf8ToUtf16(utf8)) {
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
    return out;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding) {
    // Tested before the encoding, because text behind this mark is already UTF-8 and must not be
    // paired into units.
    if (bytes.starts_with(Io::Json::Utf8Bom)) {
        return std::string(bytes.substr(Io::Json::Utf8Bom.size()));
    }
    if (encoding != TextEncoding::Unicode) {
        return std::string(bytes);
    }
    if (bytes.starts_with(kUtf16Mark)) {
        bytes.remove_prefix(kUtf16Mark.size());
    }
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // A lone last byte is dropped: five bytes give two units.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Plain char may be signed; without the cast, a low byte such as AC would fill the high
        // byte with sign bits.
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return Core::Utf16ToUtf8(units);
}

}  // namespace Norvik::Extra::Persist
