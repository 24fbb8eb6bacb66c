#include "app/HostOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace Host {

namespace {

std::optional<int> ParsePositive(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > 16384) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    auto width = ParsePositive(text.substr(0, x));
    auto height = ParsePositive(text.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return ScreenSize{*width, *height};
}

void AddRunOptions(CLI::App& run, HostOptions& o) {
    run.add_option("--data", o.data, "the app's persistent data folder (created when missing)");
    run.add_option("--assets", o.assets,
                   "asset folder (the one that holds Asset/); default: the repository's")
        ->check(CLI::ExistingDirectory);
    run.add_option("--config", o.config,
                   "host settings (JSON): server address, transport key, native component")
        ->check(CLI::ExistingFile);
    run.add_option("--server", o.server, "redeem server base address, instead of the settings' one");
    run.add_option("--screen", o.screen, "screen size in pixels, WxH")->default_str("1080x1920");
    run.add_option("--seed", o.seed, "seed of every random source of the run")->capture_default_str();
    run.add_option("--start-time", o.startTime, "the device clock at start, UTC seconds (default: now)");
    run.add_option("--script", o.script, "script of touches and clicks")->check(CLI::ExistingFile);
    run.add_option("--autoplay", o.autoplay, "play N moves by the board's hint search")
        ->check(CLI::NonNegativeNumber);
    run.add_flag("--realtime", o.realtime, "run on the real clock (default: the virtual clock, full speed)");
    run.add_option("--max-ms", o.maxMs, "stop after this much game time (milliseconds)")
        ->check(CLI::PositiveNumber);
    run.add_option("--events", o.events, "write the JSON-lines event log to this file");
    run.add_flag("--view", o.view, "after each move print the board, the score and the balances");
    run.add_flag("--dump", o.dump, "print the scene tree at the end");
}

std::optional<std::string> Check(HostOptions& o) {
    auto size = ParseScreenSize(o.screen);
    if (!size) {
        return "--screen: expected WxH with two whole numbers from 1 to 16384, for example 1080x1920";
    }
    o.screenSize = *size;
    if (o.startTime && *o.startTime < 0) {
        return "--start-time: expected UTC seconds since 1970, not a negative number";
    }
    if (!o.server.empty() && o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0) {
        return "--server: expected an http:// or https:// address";
    }
    if (o.data.empty()) {
        return "--data: the data folder must not be empty";
    }
    return std::nullopt;
}

}  // namespace Host
