#include "platform/io/Json.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Io::Json {

// ---------------------------------------------------------------------------------------------------
// Parsing

namespace {

template <class J>
Core::Result<J> ParseAs(std::string_view text) {
    try {
        return J::parse(text.begin(), text.end());
    } catch (const typename J::parse_error& e) {
        // nlohmann's message quotes the text around the fault ("last read: ..."): keep only the
        // kind of fault, since the text may hold secrets or personal data.
        std::string_view message = e.what();
        if (auto colon = message.find(": "); colon != std::string_view::npos) {
            message.remove_prefix(colon + 2);
        }
        message = message.substr(0, std::min(message.find(" - "), message.find("; ")));
        return Core::InvalidArgumentError(std::string(message) + " at byte " + std::to_string(e.byte));
    } catch (const std::exception& e) {
        return Core::InvalidArgumentError(std::string("cannot parse JSON: ") + e.what());
    }
}

}  // namespace

Core::Result<Value> Parse(std::string_view text) {
    return ParseAs<Value>(text);
}

Core::Result<OrderedValue> ParseOrdered(std::string_view text) {
    return ParseAs<OrderedValue>(text);
}

// ---------------------------------------------------------------------------------------------------
// Number texts. std::to_chars / from_chars: no locale can turn the point into a comma.

namespace {

// General format with `precision` significant digits as the game's runtime prints it: trailing zeros
// dropped, scientific notation when the exponent is below -4 or not below the precision, an
// upper-case "E" with a sign and at least two exponent digits ("1E+20", "1.5E-07").
std::string General(double value, int precision) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    assert(ec == std::errc());
    std::string text(buffer, end);
    if (auto e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
    }
    return text;
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string WithPointZero(std::string text) {
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace

std::string RecordFloatText(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    // First the nearest value with 7 significant digits, then that value printed like a double.
    const std::string seven = General(value, 7);
    double rounded = 0;
    std::from_chars(seven.data(), seven.data() + seven.size(), rounded);
    return WithPointZero(General(rounded, 15));
}

std::string RecordDoubleText(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return WithPointZero(General(value, 15));
}

std::string TransportFloatText(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    std::string seven = General(value, 7);
    float back = 0;
    std::from_chars(seven.data(), seven.data() + seven.size(), back);
    if (back == value) {
        return seven;
    }
    return General(value, 9);
}

// ---------------------------------------------------------------------------------------------------
// String texts

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i] and advances i; an ill-formed sequence (bad lead byte, missing
// or bad continuation, overlong form, surrogate, beyond U+10FFFF) gives U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t start = i;
        // An ill-formed sequence gives U+FFFD for one byte; a real U+FFFD takes three.
        if (NextCodePoint(bytes, i) == kReplacement && i - start == 1) {
            return false;
        }
    }
    return true;
}

namespace {

void AppendUnitEscape(std::string& out, char32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out += kHex[(unit >> 12) & 15];
    out += kHex[(unit >> 8) & 15];
    out += kHex[(unit >> 4) & 15];
    out += kHex[unit & 15];
}

template <Style S>
void AppendString(std::string& out, std::string_view utf8) {
    out += '"';
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Runs of printable ASCII go in as they are.
        std::size_t run = i;
        while (run < utf8.size()) {
            const auto c = static_cast<unsigned char>(utf8[run]);
            if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
                break;
            }
            ++run;
        }
        out.append(utf8.data() + i, run - i);
        i = run;
        if (i == utf8.size()) {
            break;
        }
        const char32_t cp = NextCodePoint(utf8, i);
        switch (cp) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            default:
                break;
        }
        // The one difference of the two texts: DEL is a control character only for the transport.
        const bool escape = cp < 0x20 || cp > 0x7F || (S == Style::Transport && cp == 0x7F);
        if (!escape) {
            out += static_cast<char>(cp);
        } else if (cp >= 0x10000) {
            // One escape per UTF-16 unit: a surrogate pair.
            const char32_t v = cp - 0x10000;
            AppendUnitEscape(out, 0xD800 + (v >> 10));
            AppendUnitEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnitEscape(out, cp);
        }
    }
    out += '"';
}

}  // namespace

std::string RecordString(std::string_view utf8) {
    std::string out;
    AppendString<Style::Record>(out, utf8);
    return out;
}

std::string TransportString(std::string_view utf8) {
    std::string out;
    AppendString<Style::Transport>(out, utf8);
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Writer

template <Style S>
void Writer<S>::BeforeValue() {
    if (stack_.empty()) {
        assert(text_.empty() && "one top-level value only");
        return;
    }
    Level& level = stack_.back();
    if (level.object) {
        assert(level.expectValue && "Key() must come before a value inside an object");
        level.expectValue = false;
        return;
    }
    if (!level.empty) {
        text_ += ',';
    }
    level.empty = false;
}

template <Style S>
Writer<S>& Writer<S>::BeginObject() {
    BeforeValue();
    text_ += '{';
    stack_.push_back({true, true, false});
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::EndObject() {
    assert(!stack_.empty() && stack_.back().object && !stack_.back().expectValue);
    stack_.pop_back();
    text_ += '}';
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::BeginArray() {
    BeforeValue();
    text_ += '[';
    stack_.push_back({false, true, false});
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::EndArray() {
    assert(!stack_.empty() && !stack_.back().object);
    stack_.pop_back();
    text_ += ']';
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::Key(std::string_view name) {
    assert(!stack_.empty() && stack_.back().object && !stack_.back().expectValue);
    Level& level = stack_.back();
    if (!level.empty) {
        text_ += ',';
    }
    level.empty = false;
    level.expectValue = true;
    AppendString<S>(text_, name);
    text_ += ':';
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::Int(int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::UInt(uint64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::Float(float value) {
    if (!std::isfinite(value)) {
        return Null();
    }
    BeforeValue();
    text_ += S == Style::Record ? RecordFloatText(value) : TransportFloatText(value);
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::Double(double value) {
    if (!std::isfinite(value)) {
        return Null();
    }
    BeforeValue();
    // The transport sends no doubles of its own; it prints them like the record texts.
    text_ += RecordDoubleText(value);
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::String(std::string_view utf8) {
    BeforeValue();
    AppendString<S>(text_, utf8);
    return *this;
}

template <Style S>
Writer<S>& Writer<S>::OptionalString(const std::optional<std::string>& utf8) {
    return utf8 ? String(std::string_view(*utf8)) : Null();
}

template class Writer<Style::Record>;
template class Writer<Style::Transport>;

}  // namespace Io::Json
