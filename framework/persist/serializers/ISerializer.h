#pragma once
// ISerializer: turns a record into bytes and back. Implementations catch every failure, report it to
// the log as an exception and return: a failed Serialize returns false (the stream may hold a part),
// a failed Deserialize yields the empty value (nullptr).
#include <istream>
#include <memory>
#include <ostream>

#include "framework/persist/RecordType.h"
#include "framework/persist/TextEncoding.h"

namespace Norvik::Extra::Persist::Serializers {

class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <Record T>
    bool Serialize(const T& record, std::ostream& stream, TextEncoding encoding) {
        return SerializeRecord(&record, RecordTypeOf<T>(), stream, encoding);
    }
    template <Record T>
    std::shared_ptr<T> Deserialize(std::istream& stream, TextEncoding encoding) {
        return std::static_pointer_cast<T>(DeserializeRecord(RecordTypeOf<T>(), stream, encoding));
    }

    // The erased forms: record points to an object of type.type.
    virtual bool SerializeRecord(const void* record, const RecordType& type, std::ostream& stream,
                                 TextEncoding encoding) = 0;
    // A new object of type.type, or nullptr.
    virtual std::shared_ptr<void> DeserializeRecord(const RecordType& type, std::istream& stream,
                                                    TextEncoding encoding) = 0;
};

}  // namespace Norvik::Extra::Persist::Serializers
