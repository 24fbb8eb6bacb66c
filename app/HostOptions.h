#pragma once
// HostOptions: the options of `tilechain run`, their command-line form and their checks.
//
// AddRunOptions binds every option to a HostOptions on a CLI11 subcommand; Check tells what is wrong
// with a parsed set (a value CLI11 cannot check by itself), naming the option, never a setting's value.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
    std::filesystem::path data = "data";  // persistent data folder of the app
    std::filesystem::path assets;         // asset root; empty: the repository's Assets
    // Host settings; by default the development settings of the repository.
    std::filesystem::path config = std::filesystem::path(TILECHAIN_SOURCE_DIR) / "config" / "tilechain.json";
    std::string server;  // redeem server base address; empty: the config's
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

// Binds the options of `run` to options (which must outlive the subcommand).
void AddRunOptions(CLI::App& run, HostOptions& options);

// Completes and checks parsed options (the screen size, the ranges); the error text names the option.
[[nodiscard]] std::optional<std::string> Check(HostOptions& options);

}  // namespace Host
