/*
 * Encrypts a text under a password and packs everything else that decryption needs into one Base64
 * string. Encode draws a new salt and vector per call, so equal inputs give different outputs;
 * Decode cuts both off the front by fixed offsets, derives the same key from the salt and reverses
 * the cipher.
 */
#include "framework/persist/encoders/SimpleEncoder.h"

#include <stdexcept>

#include "platform/io/Crypto.h"

namespace Norvik::Extra::Persist::Encoders {

namespace {
// 256 / 8 = 32 bytes, used as the length of block, key, salt and vector alike; another value would
// move the offsets in Decode and make stored texts unreadable.
constexpr size_t kBytes = SimpleEncoder::Keysize / 8;

// The key depends on the salt, so the full derivation runs for each text and no cipher can be kept
// for the next.
Io::Crypto::Rijndael Cipher(std::string_view password, std::string_view salt) {
    const std::string key =
        Io::Crypto::Pbkdf2HmacSha1(password, salt, SimpleEncoder::DerivationIterations, kBytes);
    std::optional<Io::Crypto::Rijndael> cipher = Io::Crypto::Rijndael::Create(kBytes, key);
    if (!cipher || key.size() != kBytes) {
        throw std::runtime_error("record cipher: the key could not be derived");
    }
    return *cipher;
}
}  // namespace

std::string SimpleEncoder::Generate256BitsOfRandomEntropy() {
    std::string bytes = Io::Crypto::SecureRandomBytes(kBytes);
    if (bytes.size() != kBytes) {
        throw std::runtime_error("record cipher: the secure random source failed");
    }
    return bytes;
}

std::string SimpleEncoder::Encode(std::string_view input, std::string_view password) {
    const std::string salt = Generate256BitsOfRandomEntropy();
    const std::string iv = Generate256BitsOfRandomEntropy();
    const std::string cipherText = Cipher(password, salt).EncryptCbc(iv, input);
    return Io::Crypto::Base64Encode(salt + iv + cipherText);
}

std::string SimpleEncoder::Decode(std::string_view input, std::string_view password) {
    Core::Result<std::string> bytes = Io::Crypto::Base64Decode(input);
    if (!bytes.ok()) {
        throw std::runtime_error("record cipher: the text is not Base64");
    }
    // Salt and vector fill bytes 0 to 63, so cipher text needs a 65th. Even an empty input passes,
    // as padding makes it one whole block: 96 bytes.
    if (bytes->size() <= 2 * kBytes) {
        throw std::runtime_error("record cipher: the text is too short");
    }
    const std::string_view all(*bytes);
    Core::Result<std::string> plain = Cipher(password, all.substr(0, kBytes))
                                          .DecryptCbc(all.substr(kBytes, kBytes), all.substr(2 * kBytes));
    if (!plain.ok()) {
        throw std::runtime_error("record cipher: the text does not decrypt with this password");
    }
    return *std::move(plain);
}

}  // namespace Norvik::Extra::Persist::Encoders
