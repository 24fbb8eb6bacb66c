/*
 * Stores a record as a small XML dialect in which the element name carries the kind of each value.
 * Writing turns the record into a member tree, which Write walks recursively into UTF-8 text
 * before the encoding is applied. Reading decodes the bytes, lets Reader rebuild the tree by
 * recursive descent, and fills a new record from it. Write and Reader mirror each other tag by
 * tag, so a change to one needs the same change in the other.
 */
#include "framework/persist/serializers/XmlSerializer.h"

#include <charconv>
#include <stdexcept>

#include "framework/persist/Record.h"
#include "framework/persist/serializers/SerializerSupport.h"
#include "platform/core/Log.h"

namespace Norvik::Extra::Persist::Serializers {

namespace {

using Json = Io::Json::Value;

// Reader ends a text at a raw '<' and a name at a raw quote, so these must not appear unescaped.
// Working one character at a time keeps an added '&' from being escaped again: a<b becomes a&lt;b.
// Bytes of multi-byte UTF-8 characters never equal these five and pass through unchanged.
void Escape(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out.push_back(c);
        }
    }
}

void Write(std::string& out, const Json& v) {
    switch (v.type()) {
        case Json::value_t::object:
            out += "<object>";
            for (auto it = v.begin(); it != v.end(); ++it) {
                out += "<member name=\"";
                // Keys are escaped too, since a quote inside one would end the attribute early.
                Escape(out, it.key());
                out += "\">";
                Write(out, it.value());
                out += "</member>";
            }
            out += "</object>";
            break;
        case Json::value_t::array:
            out += "<array>";
            for (const auto& item : v) {
                Write(out, item);
            }
            out += "</array>";
            break;
        case Json::value_t::number_integer:
            out += "<int>" + std::to_string(v.get<int64_t>()) + "</int>";
            break;
        // Kept apart from the signed case because values above the int64_t maximum would not
        // survive a signed read.
        case Json::value_t::number_unsigned:
            out += "<int>" + std::to_string(v.get<uint64_t>()) + "</int>";
            break;
        case Json::value_t::number_float: {
            char buf[64];
            // Without a precision, to_chars gives the shortest text that reads back as the same
            // double, independent of the locale: 0.1 stays "0.1". That needs far fewer than 64
            // characters, so the result code is not tested. A whole value such as 3.0 gives "3";
            // the number element alone keeps it apart from an int.
            auto res = std::to_chars(buf, buf + sizeof buf, v.get<double>());
            out += "<number>" + std::string(buf, res.ptr) + "</number>";
            break;
        }
        case Json::value_t::string:
            out += "<string>";
            Escape(out, v.get_ref<const std::string&>());
            out += "</string>";
            break;
        case Json::value_t::boolean:
            out += v.get<bool>() ? "<bool>true</bool>" : "<bool>false</bool>";
            break;
        default:
            out += "<null/>";
    }
}

// A reader of exactly the documents Write produces (plus white space between elements).
class Reader {
public:
    explicit Reader(std::string_view text) : t_(text) {}

    Json Document() {
        SkipSpace();
        // The declaration is skipped unread: the bytes were already decoded by the encoding the
        // caller passed, so the one named here has no effect.
        if (t_.substr(p_).starts_with("<?")) {
            size_t end = t_.find("?>", p_);
            if (end == std::string_view::npos) {
                Fail("unterminated declaration");
            }
            p_ = end + 2;
        }
        Json v = Value();
        SkipSpace();
        // One value is the whole document; anything but white space after it is refused.
        if (p_ != t_.size()) {
            Fail("text after the document");
        }
        return v;
    }

private:
    // The position counts bytes of the decoded UTF-8 text, not of the file. Being noreturn also
    // lets Value end in a call to it without a return.
    [[noreturn]] void Fail(const std::string& what) {
        throw RecordFormatError("XML record: " + what + " at byte " + std::to_string(p_));
    }
    void SkipSpace() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t')) {
            ++p_;
        }
    }
    // Moves the position only on a match, which lets Value try one tag after another from the same
    // place.
    bool Eat(std::string_view s) {
        if (t_.substr(p_).starts_with(s)) {
            p_ += s.size();
            return true;
        }
        return false;
    }
    void Expect(std::string_view s) {
        if (!Eat(s)) {
            Fail("expected " + std::string(s));
        }
    }
    // Text up to the next '<' (or a quote for attributes), entities decoded.
    std::string Text(char stop) {
        // Stops on the stop character without consuming it, so the caller's Expect still sees the
        // closing tag or quote. White space is kept, as it belongs to the value.
        std::string out;
        while (p_ < t_.size() && t_[p_] != stop) {
            if (t_[p_] == '&') {
                static constexpr std::pair<std::string_view, char> kEntities[] = {
                    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
                bool known = false;
                for (const auto& [name, c] : kEntities) {
                    // The decoded character goes to the output and is not scanned again, so
                    // &amp;lt; yields the text &lt; and not '<'.
                    if (Eat(name)) {
                        out.push_back(c);
                        known = true;
                        break;
                    }
                }
                if (!known) {
                    Fail("unknown entity");
                }
            } else {
                out.push_back(t_[p_++]);
            }
        }
        // Running out of input before the stop character is an error, so a cut-off file never
        // yields a shortened value.
        if (p_ >= t_.size()) {
            Fail("unexpected end");
        }
        return out;
    }
    // Reads one element and calls itself for members and items. Tags must match byte for byte:
    // <null /> with a blank is an unknown element.
    Json Value() {
        SkipSpace();
        if (Eat("<null/>")) {
            return Json(nullptr);
        }
        if (Eat("<object>")) {
            Json obj = Json::object();
            while (true) {
                SkipSpace();
                if (Eat("</object>")) {
                    return obj;
                }
                Expect("<member name=\"");
                std::string key = Text('"');
                Expect("\">");
                // A repeated name overwrites the earlier value, so the last one counts.
                obj[key] = Value();
                SkipSpace();
                Expect("</member>");
            }
        }
        if (Eat("<array>")) {
            Json arr = Json::array();
            while (true) {
                SkipSpace();
                if (Eat("</array>")) {
                    return arr;
                }
                arr.push_back(Value());
            }
        }
        if (Eat("<string>")) {
            std::string s = Text('<');
            Expect("</string>");
            return Json(std::move(s));
        }
        if (Eat("<bool>")) {
            std::string s = Text('<');
            Expect("</bool>");
            if (s != "true" && s != "false") {
                Fail("a bool that is neither true nor false");
            }
            return Json(s == "true");
        }
        if (Eat("<int>")) {
            std::string s = Text('<');
            Expect("</int>");
            // Text without a minus sign is read as unsigned, which covers values up to
            // 18446744073709551615; "-5" takes the signed path below. Empty text goes there as
            // well and fails, since from_chars finds no digits.
            if (!s.empty() && s[0] != '-') {
                uint64_t u = 0;
                auto r = std::from_chars(s.data(), s.data() + s.size(), u);
                // from_chars stops at the first character it cannot use, so the end pointer must
                // be compared too: "12x" parses as 12 but leaves the x.
                if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
                    Fail("a bad whole number");
                }
                return Json(u);
            }
            int64_t i = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), i);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
                Fail("a bad whole number");
            }
            return Json(i);
        }
        if (Eat("<number>")) {
            std::string s = Text('<');
            Expect("</number>");
            double d = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), d);
            if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
                Fail("a bad number");
            }
            return Json(d);
        }
        Fail("an unknown element");
    }

    // A view only: the text must outlive the Reader, as the local string in DeserializeRecord
    // does.
    std::string_view t_;
    // Never passes the end of t_, which substr requires; it only moves over characters already
    // found there.
    size_t p_ = 0;
};

}  // namespace

bool XmlSerializer::SerializeRecord(const void* record, const RecordType& type, std::ostream& stream,
                                    TextEncoding encoding) {
    try {
        // The declared name must agree with the encoding applied below, though the string itself
        // is UTF-8 until EncodeText converts it, declaration included.
        std::string text = encoding == TextEncoding::Unicode ? "<?xml version=\"1.0\" encoding=\"utf-16\"?>"
                                                             : "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
        Write(text, type.toTree(record));
        const std::string bytes = EncodeText(text, encoding, true);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            throw std::runtime_error("the stream refused the bytes");
        }
        return true;
    } catch (const std::exception& e) {
        Core::Log::Exception(e, "XmlSerializer: cannot write a " + type.name);
        return false;
    }
}

std::shared_ptr<void> XmlSerializer::DeserializeRecord(const RecordType& type, std::istream& stream,
                                                       TextEncoding encoding) {
    try {
        // Decoding also removes the byte-order mark, which SkipSpace does not know and Value would
        // refuse.
        const std::string text = DecodeText(Detail::ReadAll(stream), encoding);
        const Json tree = Reader(text).Document();
        // A lone <null/> stands for no record and is not logged as a failure.
        if (tree.is_null()) {
            return nullptr;
        }
        std::shared_ptr<void> record = type.create();
        type.fromTree(tree, record.get());
        return record;
    } catch (const std::exception& e) {
        Core::Log::Exception(e, "XmlSerializer: cannot read a " + type.name);
        return nullptr;
    }
}

}  // namespace Norvik::Extra::Persist::Serializers
