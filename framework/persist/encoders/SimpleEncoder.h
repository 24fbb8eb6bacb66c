#pragma once
// SimpleEncoder: Rijndael with a 256-bit block and a 256-bit key in CBC mode with PKCS7 padding. The key
// is 32 bytes of PBKDF2-HMAC-SHA1 over the password's UTF-8 bytes (1000 iterations) with a fresh 32-byte
// salt; the output is Base64 of salt (32 bytes), initialisation vector (32 bytes) and cipher text.
#include <string>

#include "framework/persist/encoders/IEncoder.h"

namespace Norvik::Extra::Persist::Encoders {

class SimpleEncoder : public IEncoder {
public:
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    std::string Encode(std::string_view input, std::string_view password) override;
    // Throws std::runtime_error for text that is not Base64, too short, or does not decrypt with the
    // password (wrong padding).
    std::string Decode(std::string_view input, std::string_view password) override;

    // 32 fresh bytes from the secure random source; throws when the source fails.
    static std::string Generate256BitsOfRandomEntropy();
};

}  // namespace Norvik::Extra::Persist::Encoders
