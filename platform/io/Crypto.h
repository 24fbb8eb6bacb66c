#pragma once
// Crypto primitives of the game: the transport cipher (AES-128-ECB, PKCS7, Base64) on OpenSSL, and
// our own general Rijndael (block and key of 128, 192 or 256 bits) for the optional record cipher,
// which no library on the target machines offers with a 256-bit block.
//
// Bytes travel in std::string / std::string_view (binary-safe). Nothing here logs: keys and plain
// texts are secrets, and the callers word their own failure lines (the failures' messages never
// hold a key or a text).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"

namespace Io::Crypto {

// AES-128 in ECB mode with PKCS7 padding and no initialisation vector. key16 must be exactly 16
// bytes; any other key gives an empty result. A real result is never empty (padding always adds at
// least one byte, so at least one 16-byte block is written).
[[nodiscard]] std::string AesEcbEncrypt(std::string_view key16, std::string_view plain);

// The inverse of AesEcbEncrypt. InvalidArgument for a key that is not 16 bytes; DataLoss for a cipher
// text that is empty or not a multiple of 16 bytes, or a final block whose PKCS7 padding is wrong.
[[nodiscard]] Core::Result<std::string> AesEcbDecrypt(std::string_view key16, std::string_view cipher);

// Standard Base64: alphabet with '+' and '/', '=' padding, no line breaks.
[[nodiscard]] std::string Base64Encode(std::string_view bytes);

// Strict decoding of what Base64Encode writes: the length is a multiple of 4, only alphabet
// characters (no white space), '=' only as the last one or two characters, and the unused bits
// before the padding are zero. Anything else is InvalidArgument. The empty text decodes to empty bytes.
[[nodiscard]] Core::Result<std::string> Base64Decode(std::string_view text);

// PBKDF2 (RFC 2898) with HMAC-SHA1: `length` bytes derived from the password bytes and the salt.
// iterations must be at least 1; empty result for iterations < 1.
[[nodiscard]] std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                         std::size_t length);

// `count` bytes from the system's cryptographically secure generator. Empty result when the
// generator fails (callers must treat that as a failure, never use fewer bytes).
[[nodiscard]] std::string SecureRandomBytes(std::size_t count);

// MD5 of the bytes as 32 lower-case hexadecimal digits.
[[nodiscard]] std::string Md5Hex(std::string_view bytes);

// General Rijndael: block of 16, 24 or 32 bytes (Nb = 4, 6, 8) and key of 16, 24 or 32 bytes
// (Nk = 4, 6, 8); with a 16-byte block it is AES. Immutable after creation (the round keys are
// expanded once), so one object may serve any number of messages.
class Rijndael {
public:
    // nullopt when blockBytes or the key length is not 16, 24 or 32. The key is not retained, only
    // its expanded round keys.
    [[nodiscard]] static std::optional<Rijndael> Create(std::size_t blockBytes, std::string_view key);

    std::size_t BlockSize() const { return static_cast<std::size_t>(nb_) * 4; }

    // One block, ECB. in and out hold BlockSize() bytes each and may be the same buffer.
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

    // One block as bytes; the block must be BlockSize() bytes (empty result otherwise).
    [[nodiscard]] std::string EncryptBlock(std::string_view block) const;
    [[nodiscard]] std::string DecryptBlock(std::string_view block) const;

    // CBC with PKCS7 padding (1 to BlockSize() bytes of padding, always present). iv must be
    // BlockSize() bytes: EncryptCbc gives an empty result otherwise.
    [[nodiscard]] std::string EncryptCbc(std::string_view iv, std::string_view plain) const;
    // InvalidArgument for a wrong iv length; DataLoss for a cipher text that is empty or not a whole
    // number of blocks, or a wrong padding.
    [[nodiscard]] Core::Result<std::string> DecryptCbc(std::string_view iv, std::string_view cipher) const;

private:
    Rijndael(int nb, int nk, std::string_view key);

    int nb_;                               // block length in 32-bit columns
    int rounds_;                           // Nr = max(Nb, Nk) + 6
    std::vector<std::uint8_t> roundKeys_;  // (rounds_ + 1) * Nb * 4 bytes, column-major
};

}  // namespace Io::Crypto
