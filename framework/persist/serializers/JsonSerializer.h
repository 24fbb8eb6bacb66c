#pragma once
// JsonSerializer: the record file format: the byte-order mark of the encoding, then one compact JSON
// object (members in their listed order, the base class's last; floats to 7 significant digits,
// doubles as they are, both with ".0" when whole; enumerations by name; Key/Value arrays for maps
// whose keys are not texts). Readers skip the mark and match members by name.
#include "framework/persist/serializers/ISerializer.h"

namespace Norvik::Extra::Persist::Serializers {

class JsonSerializer : public ISerializer {
public:
    bool SerializeRecord(const void* record, const RecordType& type, std::ostream& stream,
                         TextEncoding encoding) override;
    std::shared_ptr<void> DeserializeRecord(const RecordType& type, std::istream& stream,
                                            TextEncoding encoding) override;
};

}  // namespace Norvik::Extra::Persist::Serializers
