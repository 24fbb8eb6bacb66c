/*
 * Stores a record as a short tag followed by MessagePack, going through the member tree that
 * RecordType builds and reads. Since no text is produced, the encoding argument is ignored in both
 * directions. Every step runs inside a try block, so a standard exception from any of them ends as
 * one log entry.
 */
#include "framework/persist/serializers/BinarySerializer.h"

#include <stdexcept>

#include "framework/persist/Record.h"
#include "framework/persist/serializers/SerializerSupport.h"
#include "platform/core/Log.h"

namespace Norvik::Extra::Persist::Serializers {

namespace {
// Compared byte for byte on reading, so changing it makes existing files unreadable.
constexpr std::string_view kMagic = "TCB1";
}

bool BinarySerializer::SerializeRecord(const void* record, const RecordType& type, std::ostream& stream,
                                       TextEncoding) {
    try {
        // Packed completely before the first write, so a record that fails to convert leaves the
        // stream untouched.
        const std::vector<std::uint8_t> packed = Io::Json::Value::to_msgpack(type.toTree(record));
        stream.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
        stream.write(reinterpret_cast<const char*>(packed.data()),
                     static_cast<std::streamsize>(packed.size()));
        // Streams by default record a failure in their state instead of throwing; the throw joins
        // it to the common error path.
        if (!stream) {
            throw std::runtime_error("the stream refused the bytes");
        }
        return true;
    } catch (const std::exception& e) {
        Core::Log::Exception(e, "BinarySerializer: cannot write a " + type.name);
        return false;
    }
}

std::shared_ptr<void> BinarySerializer::DeserializeRecord(const RecordType& type, std::istream& stream,
                                                          TextEncoding) {
    try {
        const std::string bytes = Detail::ReadAll(stream);
        if (!std::string_view(bytes).starts_with(kMagic)) {
            throw RecordFormatError("not a binary record");
        }
        const Io::Json::Value tree =
            Io::Json::Value::from_msgpack(bytes.begin() + kMagic.size(), bytes.end());
        // A stored nil means no record: the result is nullptr as for a failure, but nothing is
        // logged.
        if (tree.is_null()) {
            return nullptr;
        }
        std::shared_ptr<void> record = type.create();
        type.fromTree(tree, record.get());
        return record;
    } catch (const std::exception& e) {
        Core::Log::Exception(e, "BinarySerializer: cannot read a " + type.name);
        return nullptr;
    }
}

}  // namespace Norvik::Extra::Persist::Serializers
