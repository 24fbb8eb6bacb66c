#pragma once
// JSON for the game: reading through nlohmann-json without exceptions, and two compact writers for
// the two exact texts the game produces, which differ in their number and escaping rules:
//
//   RecordWriter     record files: strings escape '"', '\\', \t \n \r \b \f with two characters, every
//                    other character below 0x20 and every character above 0x7F as \u and four
//                    lower-case hex digits per UTF-16 unit (0x7F itself stays as it is); a float is
//                    rounded to 7 significant digits and a double taken as it is, both printed in
//                    general format with up to 15 significant digits and ".0" appended when the text
//                    has neither '.' nor an exponent (1 -> "1.0").
//   TransportWriter  request bodies to the redeem server: the same escapes, but 0x7F is a control
//                    character and escaped too (\u007f); a float is printed like TransportFloatText
//                    (1000 -> "1000", 1/3 -> "0.333333343"); the transport sends no doubles, and a
//                    double is printed as in the record texts.
//
// Both write no whitespace between tokens, keep members in the order they are written, and expect
// UTF-8 input: an ill-formed byte sequence is written as \ufffd. Neither text allows NaN or an
// infinity as a number: those are written as null.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Status.h"
#include "platform/io/JsonFwd.h"

namespace Io::Json {

// The UTF-8 byte-order mark that opens every record file.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Parses one JSON value; a leading UTF-8 byte-order mark is skipped, anything but white space after
// the value is an error. Never throws: a failure is InvalidArgument, its message says what and at
// which byte, never the text itself. A number literal without fraction and exponent ("1", "-3")
// gives an integer (Value::is_number_integer()), one with them ("1.0", "1e3") a floating-point number
// (Value::is_number_float()).
[[nodiscard]] Core::Result<Value> Parse(std::string_view text);
// The same, keeping each object's members in text order.
[[nodiscard]] Core::Result<OrderedValue> ParseOrdered(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF),
// that is, a text that JSON carries unchanged.
bool IsValidUtf8(std::string_view bytes);

// The texts that the writers put down, for callers that build a text around them.
// A string literal with its quotes, by the record rules / the transport rules.
std::string RecordString(std::string_view utf8);
std::string TransportString(std::string_view utf8);
// Number texts of the record rules ("1.0", "0.5", "1E+20"); "NaN", "Infinity", "-Infinity" for the
// values that are not finite.
std::string RecordFloatText(float value);
std::string RecordDoubleText(double value);
// General format with 7 significant digits when that text reads back to the same float, otherwise 9
// ("0.1", "12.5", "1000", "0.333333343", "1E-05"); "NaN", "Infinity", "-Infinity" when not finite.
// Also the text of a float listed as a value outside JSON.
std::string TransportFloatText(float value);

// A compact JSON writer. Calls must form one well-formed value (checked by assertions in debug
// builds): inside an object every value is preceded by Key(). Commas and colons are put in by the
// writer.
template <Style S>
class Writer {
public:
    Writer& BeginObject();
    Writer& EndObject();
    Writer& BeginArray();
    Writer& EndArray();
    Writer& Key(std::string_view name);

    Writer& Null();
    Writer& Bool(bool value);
    Writer& Int(int64_t value);
    Writer& UInt(uint64_t value);
    Writer& Float(float value);
    Writer& Double(double value);
    Writer& String(std::string_view utf8);
    // A text that may be none: null when the optional is empty.
    Writer& OptionalString(const std::optional<std::string>& utf8);

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void BeforeValue();

    std::string text_;
    // One entry per open container.
    struct Level {
        bool object;
        bool empty;
        bool expectValue;  // inside an object, after Key()
    };
    std::vector<Level> stack_;
};

extern template class Writer<Style::Record>;
extern template class Writer<Style::Transport>;

}  // namespace Io::Json
