#pragma once
// The redeem transport: the body of a request or answer is the standard Base64 text (no line breaks) of
// AES-128-ECB with PKCS7 padding of the plain JSON text, keyed by the 16 bytes of the transport key.
// Stateless and safe from any thread. Nothing here logs: the key and the plain texts are secrets.

#include "platform/core/Status.h"

#include <string>
#include <string_view>

namespace Protocol {

// Encrypts a plain text into a body. InvalidArgument when the key is not 16 bytes.
[[nodiscard]] Core::Result<std::string> Seal(std::string_view key, std::string_view plain);

// Decrypts a body. InvalidArgument when it is not Base64 ("not Base64"), DataLoss when it does not
// decrypt with the key ("does not decrypt": a wrong key, a wrong length or padding, an empty body).
[[nodiscard]] Core::Result<std::string> Open(std::string_view key, std::string_view body);

}  // namespace Protocol
