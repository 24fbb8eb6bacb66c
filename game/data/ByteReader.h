#pragma once
// cfg::ByteReader: reads the compact byte encoding of the configuration tables front to back.
//
// Encodings (every int, enumeration value and count is a 32-bit value in the variable form):
// - 32-bit, by the first byte h: below 0x80 the value is h; 0x80..0xBF, 0xC0..0xDF and 0xE0..0xEF carry the
//   top 6, 5 and 4 bits in h and the rest in 1, 2 and 3 more bytes big-endian; 0xF0..0xFF: the next 4 bytes
//   big-endian (the low bits of h are ignored). A signed int is the same 32 bits, so negatives take 5 bytes.
// - 64-bit: the same first four forms; 0xF0..0xF7, 0xF8..0xFB, 0xFC..0xFD, 0xFE, 0xFF carry 3, 2, 1, 0, 0
//   high bits in h and then 4, 5, 6, 7, 8 bytes big-endian.
// - float: 4 bytes IEEE 754 little-endian. bool: 1 byte, non-zero is true.
// - string: a signed 32-bit size; below 1 the string is empty and nothing more is read; else that many
//   bytes of UTF-8.
// - list: a 32-bit count, lowered to the bytes left, then that many elements.
// A read that needs more bytes than remain throws SerializationError and leaves the position unchanged.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cfg {

// A table file does not match the encoding or the shape its table expects.
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    ByteReader() = default;
    // Takes the bytes; read position 0, end position = their length.
    explicit ByteReader(std::string bytes) : bytes_(std::move(bytes)) {}

    size_t Position() const { return pos_; }
    size_t Size() const { return bytes_.size(); }
    // Bytes left between the read position and the end.
    size_t Remaining() const { return bytes_.size() - pos_; }

    uint32_t ReadUint();
    int32_t ReadInt() { return static_cast<int32_t>(ReadUint()); }
    uint64_t ReadUlong();
    int64_t ReadLong() { return static_cast<int64_t>(ReadUlong()); }
    float ReadFloat();
    bool ReadBool();
    std::string ReadString();
    // The element count of a list or array, lowered to the bytes left. A negative count is refused.
    size_t ReadSize();

private:
    uint8_t Byte(size_t offset) const { return static_cast<uint8_t>(bytes_[pos_ + offset]); }
    void Need(size_t n, std::string_view what) const;
    // The n bytes after offset as a big-endian value.
    uint64_t BigEndian(size_t offset, size_t n) const;

    std::string bytes_;
    size_t pos_ = 0;
};

}  // namespace cfg
