/*
 * Turns plain text into a Base64 body and back: Seal encrypts and then encodes, and Open undoes
 * the two steps in reverse order with the same key.
 */
#include "protocol/Transport.h"

#include "platform/io/Crypto.h"

namespace Protocol {

Core::Result<std::string> Seal(std::string_view key, std::string_view plain) {
    if (key.size() != 16) {
        return Core::InvalidArgumentError("the key is not 16 bytes");
    }
    return Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt(key, plain));
}

Core::Result<std::string> Open(std::string_view key, std::string_view body) {
    Core::Result<std::string> cipher = Io::Crypto::Base64Decode(body);
    if (!cipher.ok()) {
        return Core::InvalidArgumentError("not Base64");
    }
    Core::Result<std::string> plain = Io::Crypto::AesEcbDecrypt(key, *cipher);
    if (!plain.ok()) {
        // The key length only picks the message here; the status is DataLoss either way.
        return Core::DataLossError(key.size() == 16 ? "does not decrypt with the transport key"
                                                    : "the key is not 16 bytes");
    }
    return std::move(plain).value();
}

}  // namespace Protocol
