// Log: the one log of the process, with sinks that tests can capture.
//
// Lines go to every registered sink, and to the default sink (stderr, "[Info] text") unless a
// LogCapture is alive. Logging is meant for the main thread; adding sinks and resetting their
// subscriptions is safe from any thread, and a sink may remove itself (or add another) while it is being
// called. A line being written goes to the sinks registered when it started.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subscription.h"

namespace Core {

enum class LogLevel {
    Info,       // progress worth a line in the log
    Warning,    // something unexpected that the code handled
    Error,      // a failure: an operation did not do what was asked
    Exception,  // a caught exception (what() and the context)
};

/// The name of a level, "Info" .. "Exception".
const char* ToString(LogLevel level);

/// One recorded line.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// A sink receives every line. It must not throw; the text is only valid during the call.
using LogSink = std::function<void(LogLevel, std::string_view)>;

struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    /// Logs at level Exception: "context: what()" (or just what() when the context is empty).
    static void Exception(const std::exception& e, std::string_view context = {});
    /// Logs a line at the given level.
    static void Write(LogLevel level, std::string_view text);

    /// Registers a sink while the subscription holds it. An empty function registers nothing (the
    /// subscription is empty). A subscription kept past static teardown does nothing.
    [[nodiscard]] static Subscription AddSink(LogSink sink);
};

/// Records every line while alive and keeps the default stderr sink quiet (for tests of expected errors).
/// Captures nest: each one records on its own. Not copyable or movable.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines recorded so far, oldest first.
    const std::vector<LogLine>& Lines() const { return lines_; }
    /// True when a recorded line has this level and contains the substring.
    bool Contains(LogLevel level, std::string_view substring) const;
    /// True when a recorded line has this level or a more severe one.
    bool Any(LogLevel atLeast) const;
    /// Forgets the recorded lines.
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Subscription sink_;
};

}  // namespace Core
