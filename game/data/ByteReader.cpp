/*
 * Decodes variable-length integers, and the floats, bools, strings and list counts built around
 * them, from bytes held in memory. A read looks at bytes relative to the current position, checks
 * that the whole value is present, and only then advances. Strings and counts consume their length
 * first, so they remember where they started and go back there before throwing.
 */
#include "game/data/ByteReader.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Format.h"

namespace cfg {

// Compares with the bytes left instead of adding n to the position, so a huge n cannot overflow
// the test.
void ByteReader::Need(size_t n, std::string_view what) const {
    if (Remaining() < n) {
        throw SerializationError(
            Core::Format("table data ends inside a {0}: {1} bytes needed at offset {2}, {3} left", what, n,
                         pos_, Remaining()));
    }
}

// Does no bounds check of its own; callers run Need over the full range first.
uint64_t ByteReader::BigEndian(size_t offset, size_t n) const {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        v = (v << 8) | Byte(offset + i);
    }
    return v;
}

uint32_t ByteReader::ReadUint() {
    Need(1, "32-bit value");
    const uint32_t h = Byte(0);
    uint32_t v = 0;
    size_t n = 1;
    if (h < 0x80) {
        v = h;
    } else if (h < 0xC0) {
        n = 2;
        Need(n, "32-bit value");
        // Bytes 0x81 0x02 give (1 << 8) | 2 = 258.
        v = ((h & 0x3F) << 8) | Byte(1);
    } else if (h < 0xE0) {
        n = 3;
        Need(n, "32-bit value");
        v = ((h & 0x1F) << 16) | static_cast<uint32_t>(BigEndian(1, 2));
    } else if (h < 0xF0) {
        n = 4;
        Need(n, "32-bit value");
        v = ((h & 0x0F) << 24) | static_cast<uint32_t>(BigEndian(1, 3));
    } else {
        n = 5;
        Need(n, "32-bit value");
        v = static_cast<uint32_t>(BigEndian(1, 4));
    }
    pos_ += n;
    return v;
}

uint64_t ByteReader::ReadUlong() {
    Need(1, "64-bit value");
    const uint64_t h = Byte(0);
    if (h < 0xF0) {
        // The first byte was only peeked at, so ReadUint still finds it at the current position.
        return ReadUint();  // the first four forms are shared with the 32-bit encoding
    }
    // Forms with 0xF0..0xFF: the high bits kept in h, then the rest big-endian.
    uint64_t high = 0;
    size_t tail = 0;
    if (h < 0xF8) {
        high = h & 0x07;
        tail = 4;
    } else if (h < 0xFC) {
        high = h & 0x03;
        tail = 5;
    } else if (h < 0xFE) {
        high = h & 0x01;
        tail = 6;
    } else if (h == 0xFE) {
        tail = 7;
    } else {
        tail = 8;
    }
    Need(1 + tail, "64-bit value");
    // Shifting a 64-bit value by 64 is undefined, so the eight-byte form skips the shift. Bytes F1
    // 00 00 00 02 give (1 << 32) | 2 = 4294967298.
    const uint64_t v = (tail < 8 ? (high << (8 * tail)) : 0) | BigEndian(1, tail);
    pos_ += 1 + tail;
    return v;
}

float ByteReader::ReadFloat() {
    Need(4, "float");
    // Assembling the bits by shifts gives the same result whatever the host's byte order.
    const uint32_t bits = static_cast<uint32_t>(Byte(0)) | (static_cast<uint32_t>(Byte(1)) << 8) |
                          (static_cast<uint32_t>(Byte(2)) << 16) | (static_cast<uint32_t>(Byte(3)) << 24);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    pos_ += 4;
    return f;
}

bool ByteReader::ReadBool() {
    Need(1, "bool");
    return bytes_[pos_++] != 0;
}

std::string ByteReader::ReadString() {
    const size_t start = pos_;
    const int32_t n = ReadInt();
    if (n < 1) {
        return {};
    }
    // Need is not used here because the length is already consumed: the position must return to
    // start before the throw.
    if (Remaining() < static_cast<size_t>(n)) {
        const size_t left = Remaining();
        pos_ = start;
        throw SerializationError(Core::Format(
            "table data ends inside a string: {0} bytes needed at offset {1}, {2} left", n, start, left));
    }
    std::string s = bytes_.substr(pos_, static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return s;
}

size_t ByteReader::ReadSize() {
    const size_t start = pos_;
    const int32_t n = ReadInt();
    if (n < 0) {
        pos_ = start;
        throw SerializationError(Core::Format("negative list count {0} at offset {1}", n, start));
    }
    // A count larger than the bytes left cannot be real; lowering it keeps a broken file from reserving
    // memory it does not hold.
    return std::min(static_cast<size_t>(n), Remaining());
}

}  // namespace cfg
