#pragma once
// BinarySerializer: a compact binary form of a record: the four bytes "TCB1", then the record's
// members as MessagePack (plain data only: maps, arrays, numbers, texts, booleans, nil; no type is
// named by the bytes, so reading never creates anything but the asked record class).
#include "framework/persist/serializers/ISerializer.h"

namespace Norvik::Extra::Persist::Serializers {

class BinarySerializer : public ISerializer {
public:
    bool SerializeRecord(const void* record, const RecordType& type, std::ostream& stream,
                         TextEncoding encoding) override;
    std::shared_ptr<void> DeserializeRecord(const RecordType& type, std::istream& stream,
                                            TextEncoding encoding) override;
};

}  // namespace Norvik::Extra::Persist::Serializers
