#pragma once
// XmlSerializer: a record as an XML document in the encoding, with one element per value kind:
//   <?xml version="1.0" encoding="utf-8"?>
//   <object><member name="Sound"><bool>true</bool></member><member name="Id"><int>1</int></member></object>
// Kinds: object (member children), array (value children), int, number, string, bool, null. Plain data
// only: the document never names a type, and reading creates only the asked record class.
#include "framework/persist/serializers/ISerializer.h"

namespace Norvik::Extra::Persist::Serializers {

class XmlSerializer : public ISerializer {
public:
    bool SerializeRecord(const void* record, const RecordType& type, std::ostream& stream,
                         TextEncoding encoding) override;
    std::shared_ptr<void> DeserializeRecord(const RecordType& type, std::istream& stream,
                                            TextEncoding encoding) override;
};

}  // namespace Norvik::Extra::Persist::Serializers
