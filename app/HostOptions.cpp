/*
 * Turns the command line of `run` into options the host can use, in two passes. AddRunOptions ties
 * the options to a HostOptions, which the CLI11 parse then writes into; Check runs after that
 * parse, because it reads what the parser stored. Check turns the screen text into numbers,
 * refuses bad values and looks up the paths still empty, and screenSize holds its default until
 * then.
 */
#include "app/HostOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "game/view/AdapScreenHelper.h"

namespace Host {

namespace {

// The number must fill the whole text: from_chars skips no leading blanks and takes no plus sign,
// and ptr != end refuses anything left over, so "1080 " fails. A number too big for int comes back
// as an error in ec.
std::optional<int> ParsePositive(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > 16384) {
        return std::nullopt;
    }
    return value;
}

// Sets path from find() when the command line left it out.
template <class Find>
Core::Status Fill(std::filesystem::path& path, Find find) {
    if (!path.empty()) {
        return {};
    }
    // The lookup runs only for a path left empty, so a missing HOME is no error when --data was
    // given.
    auto found = find();
    if (!found.ok()) {
        return found.status();
    }
    path = *std::move(found);
    return {};
}

}  // namespace

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    // Splits at the first 'x' only: "1080x1920x2" leaves "1920x2" as the height, which
    // ParsePositive refuses.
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

BoardSize BoardFor(ScreenSize screen) {
    // The rows come from the game's own screen classifier, so the host keeps no second rule that
    // could drift from it.
    return {kLargestBoard.columns, Game::AdapScreenHelper::Classify(screen.width, screen.height).Row};
}

void AddRunOptions(CLI::App& run, HostOptions& o) {
    run.add_option("--data", o.data,
                   "the app's persistent data folder (created when missing); default: "
                   "$XDG_DATA_HOME/tilechain or ~/.local/share/tilechain");
    // The existence check covers a path typed on the command line; one taken from the environment
    // is tested in Locations.cpp.
    run.add_option("--assets", o.assets,
                   "asset folder (the one that holds Asset/); default: $TILECHAIN_ASSETS, else the one "
                   "installed beside the program")
        ->check(CLI::ExistingDirectory);
    run.add_option("--config", o.config,
                   "host settings (JSON): server address, transport key, native component; default: "
                   "$TILECHAIN_CONFIG, else the development settings installed beside the program")
        ->check(CLI::ExistingFile);
    run.add_option("--server", o.server, "redeem server base address, instead of the settings' one");
    // default_str changes the help text alone. The value used is the initialiser of
    // HostOptions::screen, so change both together.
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

// Stops at the first problem, so after an error o may be only partly completed. The option values
// are checked before any folder is looked up.
Core::Status Check(HostOptions& o, const Environment& environment,
                   const std::filesystem::path& programFolder) {
    auto size = ParseScreenSize(o.screen);
    if (!size) {
        return Core::InvalidArgumentError(
            "--screen: expected WxH with two whole numbers from 1 to 16384, for example 1080x1920");
    }
    o.screenSize = *size;
    if (o.startTime && *o.startTime < 0) {
        return Core::InvalidArgumentError(
            "--start-time: expected UTC seconds since 1970, not a negative number");
    }
    // rfind from position 0 can match only at the start, which makes it a prefix test; it is
    // case-sensitive. An empty server passes and leaves the settings' address in force.
    if (!o.server.empty() && o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0) {
        return Core::InvalidArgumentError("--server: expected an http:// or https:// address");
    }
    // The folders left out, found as Locations.h says.
    if (auto s = Fill(o.data, [&] { return UserDataFolder(environment); }); !s.ok()) {
        return s;
    }
    if (auto s = Fill(o.assets, [&] { return FindAssets(environment, programFolder); }); !s.ok()) {
        return s;
    }
    if (auto s = Fill(o.config, [&] { return FindConfig(environment, programFolder); }); !s.ok()) {
        return s;
    }
    return {};
}

}  // namespace Host
