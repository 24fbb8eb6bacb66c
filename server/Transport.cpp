/*
 * Encrypts and then Base64-encodes outgoing text, and undoes the two steps in reverse for incoming
 * bodies, with a separate fault for each.
 */
#include "server/Transport.h"

#include "platform/io/Crypto.h"

namespace Redeem {

std::string Transport::Seal(std::string_view plain) const {
    return Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt(key_, plain));
}

std::variant<std::string, TransportFault> Transport::Open(std::string_view body) const {
    auto cipher = Io::Crypto::Base64Decode(body);
    if (!cipher.ok()) {
        return TransportFault::NotBase64;
    }
    auto plain = Io::Crypto::AesEcbDecrypt(key_, *cipher);
    if (!plain.ok()) {
        return TransportFault::NotDecryptable;
    }
    // Moves the decrypted text out of the result instead of copying it.
    return *std::move(plain);
}

}  // namespace Redeem
