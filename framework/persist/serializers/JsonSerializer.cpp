/*
 * Writes a record straight from its members as JSON text, and reads it by parsing the text into an
 * ordered tree that fills a new object. The text stays UTF-8 in between and changes encoding only
 * next to the stream. ReadAll lives here too and serves the other serializers.
 */
#include "framework/persist/serializers/JsonSerializer.h"

#include <iterator>
#include <stdexcept>

#include "framework/persist/Record.h"
#include "framework/persist/serializers/SerializerSupport.h"
#include "platform/core/Log.h"

namespace Norvik::Extra::Persist::Serializers {

namespace Detail {
// Copies raw characters from the current position to the end; extraction with >> would skip white
// space and so damage binary records.
std::string ReadAll(std::istream& stream) {
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
}  // namespace Detail

bool JsonSerializer::SerializeRecord(const void* record, const RecordType& type, std::ostream& stream,
                                     TextEncoding encoding) {
    try {
        Io::Json::RecordWriter writer;
        type.writeJson(record, writer);
        // Text and encoding are finished before the stream is touched, so an error in either
        // writes nothing.
        const std::string bytes = EncodeText(writer.Text(), encoding, true);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            throw std::runtime_error("the stream refused the bytes");
        }
        return true;
    } catch (const std::exception& e) {
        Core::Log::Exception(e, "JsonSerializer: cannot write a " + type.name);
        return false;
    }
}

std::shared_ptr<void> JsonSerializer::DeserializeRecord(const RecordType& type, std::istream& stream,
                                                        TextEncoding encoding) {
    try {
        const std::string text = DecodeText(Detail::ReadAll(stream), encoding);
        Core::Result<Io::Json::OrderedValue> parsed = Io::Json::ParseOrdered(text);
        if (!parsed.ok()) {
            throw RecordFormatError("the record text is not JSON: " + parsed.status().message());
        }
        // The text "null" is valid and means no record, so it returns without a log entry.
        if (parsed->is_null()) {
            return nullptr;
        }
        std::shared_ptr<void> record = type.create();
        // When this throws, the half-filled object is released with its pointer and the caller
        // gets nullptr.
        type.fromOrderedTree(*parsed, record.get());
        return record;
    } catch (const std::exception& e) {
        Core::Log::Exception(e, "JsonSerializer: cannot read a " + type.name);
        return nullptr;
    }
}

}  // namespace Norvik::Extra::Persist::Serializers
