#pragma once
// HostOptions: the options of `tilechain run`, their command-line form and their checks.
//
// AddRunOptions binds every option to a HostOptions on a CLI11 subcommand; Check tells what is wrong
// with a parsed set (a value CLI11 cannot check by itself), naming the option, never a setting's value,
// and fills in the folders the command line left out (see Locations.h).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Locations.h"
#include "app/ScriptParser.h"
#include "platform/core/Status.h"

namespace CLI {
class App;
}

namespace Host {

struct ScreenSize {
    int width = 1080;
    int height = 1920;
    bool operator==(const ScreenSize&) const = default;
};

// "WxH" with two positive whole numbers (at most 16384 each); nullopt otherwise.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);

struct HostOptions {
    // The three folders and files below are found by Check when left empty.
    std::filesystem::path data;    // persistent data folder of the app
    std::filesystem::path assets;  // asset root, the folder holding Asset/
    std::filesystem::path config;  // host settings; the installed ones are the development settings
    std::string server;            // redeem server base address; empty: the config's
    std::string screen = "1080x1920";
    ScreenSize screenSize;  // parsed from screen by Check
    uint64_t seed = 1;
    std::optional<int64_t> startTime;  // device clock at start, UTC seconds; none: now
    std::filesystem::path script;
    int autoplay = 0;  // moves
    bool realtime = false;
    std::optional<int64_t> maxMs;  // game milliseconds
    std::filesystem::path events;  // JSON-lines event log; empty: none
    bool view = false;
    bool dump = false;
};

// The board a run on a screen of this size has: 5 columns, 5 to 8 rows by the screen's shape.
BoardSize BoardFor(ScreenSize screen);

// Binds the options of `run` to options (which must outlive the subcommand).
void AddRunOptions(CLI::App& run, HostOptions& options);

// Completes and checks parsed options (the screen size, the ranges, the folders); the error text names
// the option.
[[nodiscard]] Core::Status Check(HostOptions& options, const Environment& environment = ProcessEnvironment(),
                                 const std::filesystem::path& programFolder = ProgramFolder());

}  // namespace Host
