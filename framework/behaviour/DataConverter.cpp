/*
 * Turns values into Base64 text and back by way of a fixed byte layout. Writers split each 32-bit
 * word into bytes, lowest first, and readers rebuild it with shifts, so the text does not depend
 * on the machine's byte order. Unreadable text decodes to no bytes at all, which then takes the
 * same route to a default as text that is too short. The component order in each writer must match
 * its reader.
 */
#include "framework/behaviour/DataConverter.h"

#include <array>
#include <cstring>
#include <optional>

#include "platform/io/Crypto.h"

namespace Casual {

namespace {

template <size_t N>
std::string Encode(const std::array<float, N>& values) {
    std::string bytes(N * 4, '\0');
    for (size_t i = 0; i < N; ++i) {
        uint32_t bits = 0;
        // Copies the bit pattern rather than converting the number: 1.0f is 0x3F800000, written as
        // the bytes 00 00 80 3F, which gives AACAPw==.
        std::memcpy(&bits, &values[i], 4);
        for (int b = 0; b < 4; ++b) {
            bytes[i * 4 + b] = static_cast<char>((bits >> (8 * b)) & 0xff);
        }
    }
    return Io::Crypto::Base64Encode(bytes);
}

std::string Decode(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Failed decoding becomes an empty string, so callers need only check the length.
    return Io::Crypto::Base64Decode(text).value_or(std::string());
}

// The caller must make sure that four bytes exist from offset on; nothing is checked here.
uint32_t Word(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) {
        // The step through unsigned char matters where char is signed: a byte such as 0x80 would
        // otherwise widen to 0xFFFFFF80 and overwrite the higher bytes.
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + b])) << (8 * b);
    }
    return v;
}

// The first N floats of the text, or nullopt when it is shorter.
template <size_t N>
std::optional<std::array<float, N>> Floats(std::string_view text) {
    const std::string bytes = Decode(text);
    // All or nothing: three floats need 12 bytes, so 11 bytes give nullopt and not two good
    // components with a made-up third.
    if (bytes.size() < N * 4) {
        return std::nullopt;
    }
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        const uint32_t bits = Word(bytes, i * 4);
        std::memcpy(&out[i], &bits, 4);
    }
    return out;
}

}  // namespace

std::string DataConverter::GetString(bool value) {
    // One byte is enough for a bool: true becomes AQ==.
    return Io::Crypto::Base64Encode(std::string(1, value ? '\1' : '\0'));
}

std::string DataConverter::GetString(int32_t value) {
    // Shifting is done on the unsigned form so that negative numbers keep their two's complement
    // bits. For example, 258 gives the bytes 02 01 00 00, or AgEAAA==.
    const auto bits = static_cast<uint32_t>(value);
    std::string bytes(4, '\0');
    for (int b = 0; b < 4; ++b) {
        bytes[b] = static_cast<char>((bits >> (8 * b)) & 0xff);
    }
    return Io::Crypto::Base64Encode(bytes);
}

std::string DataConverter::GetString(float value) {
    return Encode<1>({value});
}
std::string DataConverter::GetString(std::string_view value) {
    return Io::Crypto::Base64Encode(value);
}
std::string DataConverter::GetString(const Core::Color& v) {
    return Encode<4>({v.r, v.g, v.b, v.a});
}
std::string DataConverter::GetString(const Core::Vector2& v) {
    return Encode<2>({v.x, v.y});
}
std::string DataConverter::GetString(const Core::Vector3& v) {
    return Encode<3>({v.x, v.y, v.z});
}
std::string DataConverter::GetString(const Vector4& v) {
    return Encode<4>({v.x, v.y, v.z, v.w});
}
std::string DataConverter::GetString(const Core::Rect& v) {
    return Encode<4>({v.x, v.y, v.width, v.height});
}

bool DataConverter::ToBoolean(std::string_view text) {
    const std::string bytes = Decode(text);
    // Any non-zero first byte counts as true, not just the 1 that GetString writes.
    return !bytes.empty() && bytes[0] != 0;
}

int32_t DataConverter::ToInt32(std::string_view text) {
    const std::string bytes = Decode(text);
    return bytes.size() < 4 ? 0 : static_cast<int32_t>(Word(bytes, 0));
}

float DataConverter::ToSingle(std::string_view text) {
    auto f = Floats<1>(text);
    return f ? (*f)[0] : 0.f;
}

std::string DataConverter::ToString(std::string_view text) {
    // An empty result can mean an empty text or one that failed to decode; the caller cannot tell
    // them apart.
    return Decode(text);
}

Core::Color DataConverter::ToColor(std::string_view text) {
    auto f = Floats<4>(text);
    return f ? Core::Color((*f)[0], (*f)[1], (*f)[2], (*f)[3]) : Core::Color::white();
}

Core::Vector2 DataConverter::ToVector2(std::string_view text) {
    auto f = Floats<2>(text);
    return f ? Core::Vector2((*f)[0], (*f)[1]) : Core::Vector2();
}

Core::Vector3 DataConverter::ToVector3(std::string_view text) {
    auto f = Floats<3>(text);
    return f ? Core::Vector3((*f)[0], (*f)[1], (*f)[2]) : Core::Vector3();
}

Vector4 DataConverter::ToVector4(std::string_view text) {
    auto f = Floats<4>(text);
    return f ? Vector4{(*f)[0], (*f)[1], (*f)[2], (*f)[3]} : Vector4{};
}

Core::Rect DataConverter::ToRect(std::string_view text) {
    auto f = Floats<4>(text);
    return f ? Core::Rect((*f)[0], (*f)[1], (*f)[2], (*f)[3]) : Core::Rect();
}

}  // namespace Casual
