#pragma once
// Names of platform/io/Json.h for headers that only pass JSON values and writers along: the whole
// nlohmann header is parsed only where a value is built or read.

#include <nlohmann/json_fwd.hpp>

namespace Io::Json {

using Value = nlohmann::json;
// Keeps the members of an object in the order of the text (the record reader's insertion-ordered maps).
using OrderedValue = nlohmann::ordered_json;

enum class Style { Record, Transport };

template <Style S>
class Writer;

using RecordWriter = Writer<Style::Record>;
using TransportWriter = Writer<Style::Transport>;

}  // namespace Io::Json
