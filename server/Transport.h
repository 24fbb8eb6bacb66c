#pragma once
// The game's transport: Base64 text of AES-128-ECB/PKCS7 of a JSON text, keyed by the 16-character
// transport key's bytes. Safe to use from several threads at once.

#include <string>
#include <string_view>
#include <variant>

namespace Redeem {

enum class TransportFault {
    NotBase64,       // the body is not standard Base64
    NotDecryptable,  // wrong length or padding: a wrong key, or not one of our bodies
};

class Transport {
public:
    // key: the 16-character transport key (checked by Settings). Kept in memory only.
    explicit Transport(std::string key) : key_(std::move(key)) {}

    // Encrypts a plain text into the body the game decrypts.
    [[nodiscard]] std::string Seal(std::string_view plain) const;

    // Decrypts a request body. A wrong key shows as NotDecryptable, or (rarely) as a plain text that is
    // not JSON.
    [[nodiscard]] std::variant<std::string, TransportFault> Open(std::string_view body) const;

private:
    std::string key_;
};

}  // namespace Redeem
