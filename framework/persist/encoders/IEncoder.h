#pragma once
// IEncoder: the record cipher. Both operations take a text and a password and return text; a text that
// cannot be decoded throws std::runtime_error (whose message never holds the password or the text).
#include <string>
#include <string_view>

namespace Norvik::Extra::Persist::Encoders {

class IEncoder {
public:
    virtual ~IEncoder() = default;
    virtual std::string Encode(std::string_view input, std::string_view password) = 0;
    virtual std::string Decode(std::string_view input, std::string_view password) = 0;
};

}  // namespace Norvik::Extra::Persist::Encoders
