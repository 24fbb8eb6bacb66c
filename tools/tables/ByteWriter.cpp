/*
 * Packs integers so that the leading one bits of the first byte tell how many bytes follow, with
 * the value's high bytes first. Floats are the exception, stored as four raw bytes with the low
 * byte first.
 */
#include "tools/tables/ByteWriter.h"

#include <cstring>

namespace Tools {

void ByteWriter::BigEndian(uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) {
        bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void ByteWriter::WriteUint(uint32_t v) {
    if (v < 0x80) {
        BigEndian(v, 1);
    } else if (v < 0x4000) {
        // The marker bit shares the first byte with the value: 300 is 0x012C, which becomes 0x812C
        // and the bytes 81 2C.
        BigEndian(0x8000 | v, 2);
    } else if (v < 0x200000) {
        BigEndian(0xC00000 | v, 3);
    } else if (v < 0x10000000) {
        BigEndian(0xE0000000u | v, 4);
    } else {
        bytes_.push_back(static_cast<char>(0xF0));
        BigEndian(v, 4);
    }
}

void ByteWriter::WriteUlong(uint64_t v) {
    if (v < 0x10000000) {
        WriteUint(static_cast<uint32_t>(v));
    } else if (v < (uint64_t{1} << 35)) {
        // Bits 32 to 34 ride in the marker byte and BigEndian writes only the low four bytes: 2^32
        // gives F1 00 00 00 00.
        bytes_.push_back(static_cast<char>(0xF0 | (v >> 32)));
        BigEndian(v, 4);
    } else if (v < (uint64_t{1} << 42)) {
        bytes_.push_back(static_cast<char>(0xF8 | (v >> 40)));
        BigEndian(v, 5);
    } else if (v < (uint64_t{1} << 49)) {
        bytes_.push_back(static_cast<char>(0xFC | (v >> 48)));
        BigEndian(v, 6);
    } else if (v < (uint64_t{1} << 56)) {
        bytes_.push_back(static_cast<char>(0xFE));
        BigEndian(v, 7);
    } else {
        bytes_.push_back(static_cast<char>(0xFF));
        BigEndian(v, 8);
    }
}

void ByteWriter::WriteFloat(float v) {
    // Copies the bit pattern without converting the number: 1.0f is 0x3F800000 and is written as
    // 00 00 80 3F.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
}

void ByteWriter::WriteString(std::string_view s) {
    WriteSize(s.size());
    bytes_.append(s);
}

}  // namespace Tools
