#pragma once
// The bridge's own log tag and debug switch. The switch starts off and nothing in the game turns it on;
// the redeem SDK reads it to decide whether to write its routine lines.

#include <exception>
#include <string_view>

namespace AmbrelNS {

class AmbrelBase {
public:
    // Off by default; routine log lines of the bridge and of the redeem SDK appear only while it is on.
    static inline bool debug = false;
    // Opens every line of Log.
    static constexpr std::string_view prefix = "ambrel:";

    // Writes prefix + text to the log, only while debug is on.
    static void Log(std::string_view text);
    // The same with the exception's text after it.
    static void Log(std::string_view text, const std::exception& e);
};

}  // namespace AmbrelNS
