#pragma once
// Shared steps of the serializers (private to them).
#include <istream>
#include <string>

namespace Norvik::Extra::Persist::Serializers::Detail {

// The rest of the stream as bytes.
std::string ReadAll(std::istream& stream);

}  // namespace Norvik::Extra::Persist::Serializers::Detail
