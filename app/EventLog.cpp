/*
 * Writes events to a stream as JSON, one line for each. An event method takes a stamped object
 * from Head, adds its own members in the order they are to appear, and passes it to Write, which
 * cleans the whole tree before any of it reaches the stream. The ordered JSON type is what keeps
 * the members in the order of insertion.
 */
#include "app/EventLog.h"

#include <charconv>
#include <cstdlib>

namespace Host {

EventLog::EventLog(std::ostream& out, Clock clock, const Redactor& redactor)
    : out_(out), clock_(std::move(clock)), redactor_(redactor) {}

EventLog::~EventLog() {
    Flush();
}

nlohmann::ordered_json EventLog::Head() const {
    // Without a clock the line is still written, stamped with zeros.
    const LogStamp stamp = clock_ ? clock_() : LogStamp{};
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["ms"] = stamp.ms;
    line["frame"] = stamp.frame;
    return line;
}

// Works in place and calls itself for nested objects and arrays. Texts are scrubbed; numbers,
// booleans and nulls stay as they are, unless their member name counts as personal.
void EventLog::Clean(nlohmann::ordered_json& value) const {
    if (value.is_string()) {
        value = redactor_.Scrub(value.get_ref<const std::string&>());
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A personal member is replaced whole, even when it holds an object or an array. Null
            // is kept, so the log still shows that there was no value.
            if (Redactor::IsPersonalMember(it.key()) && !it.value().is_null()) {
                it.value() = "<hidden>";
            } else {
                Clean(it.value());
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) {
            Clean(element);
        }
    }
}

void EventLog::Write(nlohmann::ordered_json line) {
    Clean(line);
    // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    ++lines_;
}

void EventLog::Bus(std::string_view name, std::string_view group, nlohmann::ordered_json data) {
    auto line = Head();
    line["bus"] = std::string(name);
    if (group != "default") {
        line["group"] = std::string(group);
    }
    line["data"] = std::move(data);
    Write(std::move(line));
}

void EventLog::Audio(std::string_view event, std::string_view clip, std::string_view object, float volume,
                     bool loop) {
    auto line = Head();
    line["audio"] = std::string(event);
    line["clip"] = std::string(clip);
    line["object"] = std::string(object);
    line["volume"] = ShortFloat(volume);
    line["loop"] = loop;
    Write(std::move(line));
}

void EventLog::Screen(std::string_view name, bool open) {
    auto line = Head();
    line["screen"] = std::string(name);
    line["open"] = open;
    Write(std::move(line));
}

void EventLog::Native(std::string_view method, nlohmann::ordered_json args) {
    auto line = Head();
    line["native"] = std::string(method);
    line["args"] = std::move(args);
    Write(std::move(line));
}

void EventLog::Http(std::string_view method, std::string_view url, int status) {
    auto line = Head();
    line["http"] = std::string(method);
    line["path"] = UrlPath(url);
    line["status"] = status;
    Write(std::move(line));
}

void EventLog::Log(std::string_view level, std::string_view text) {
    auto line = Head();
    line["log"] = std::string(level);
    line["text"] = std::string(text);
    Write(std::move(line));
}

void EventLog::Flush() {
    out_.flush();
}

std::string EventLog::UrlPath(std::string_view url) {
    size_t start = 0;
    if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        start = url.find('/', scheme + 3);
        if (start == std::string_view::npos) {
            return "/";
        }
    }
    std::string_view path = url.substr(start);
    path = path.substr(0, path.find_first_of("?#"));
    return path.empty() ? "/" : std::string(path);
}

double EventLog::ShortFloat(float value) {
    char buffer[64];
    // The float overload gives the shortest digits for a float; widening 0.1f directly would log
    // 0.10000000149011612. It writes no terminator, which strtod below needs.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) {
        return value;
    }
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace Host
