/*
 * Checks how a `run` command line becomes HostOptions. ParseRun takes the command-line tests
 * through both steps, parsing by CLI11 with the options of AddRunOptions and then Check, and folds
 * either failure into one string that is empty on success. The tests then read the option fields,
 * or search that string for the option at fault.
 */
#include "app/HostOptions.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

namespace Host {
namespace {

TEST(HostOptions, ScreenSizes) {
    struct Case {
        const char* text;
        std::optional<ScreenSize> size;
    };
    // Both sides run from 1 to 16384 inclusive, the separator is a lower-case x, and the whole
    // text must be used up, so a third number is refused.
    const Case cases[] = {
        {"1080x1920", ScreenSize{1080, 1920}},
        {"1x1", ScreenSize{1, 1}},
        {"16384x16384", ScreenSize{16384, 16384}},
        {"0x100", std::nullopt},
        {"100x", std::nullopt},
        {"x100", std::nullopt},
        {"100X100", std::nullopt},
        {"-5x10", std::nullopt},
        {"10x10x10", std::nullopt},
        {"16385x10", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseScreenSize(c.text), c.size) << c.text;
    }
}

// Parses a `run` command line into options; the error text of CLI11 or of Check, or "".
std::string ParseRun(std::vector<std::string> args, HostOptions& options) {
    CLI::App app;
    auto* run = app.add_subcommand("run");
    AddRunOptions(*run, options);
    args.insert(args.begin(), "run");
    // CLI11 takes a vector of arguments in reverse order, reading from its back. "run" goes to the
    // front before the turn so that it is the first one read.
    std::reverse(args.begin(), args.end());
    try {
        app.parse(args);
    } catch (const CLI::ParseError& e) {
        // Check is not reached after a parse error, so the caller gets one message, from the first
        // step that failed.
        return e.what();
    }
    auto status = Check(options);
    return status.ok() ? "" : status.message();
}

TEST(HostOptions, DefaultsAndEveryOption) {
    HostOptions defaults;
    EXPECT_EQ(ParseRun({}, defaults), "");
    EXPECT_EQ(defaults.screenSize, (ScreenSize{1080, 1920}));
    EXPECT_FALSE(defaults.realtime);
    // Unset differs from zero here: the optional stays empty when the option is not given.
    EXPECT_FALSE(defaults.startTime.has_value());
    EXPECT_FALSE(defaults.maxMs.has_value());

    HostOptions o;
    // Any file that exists serves for both --config and --script here; a missing one is refused,
    // as BadValuesNameTheOption shows.
    const std::string script = std::string(TILECHAIN_SOURCE_DIR) + "/config/tilechain.json";
    EXPECT_EQ(ParseRun({"--data",       "/tmp/d",     "--assets",     TILECHAIN_SOURCE_DIR "/Assets",
                        "--config",     script,       "--server",     "http://127.0.0.1:9",
                        "--screen",     "720x1280",   "--seed",       "42",
                        "--start-time", "1700000000", "--script",     script,
                        "--autoplay",   "30",         "--realtime",   "--max-ms",
                        "5000",         "--events",   "/tmp/e.jsonl", "--view",
                        "--dump"},
                       o),
              "");
    EXPECT_EQ(o.data, "/tmp/d");
    EXPECT_EQ(o.server, "http://127.0.0.1:9");
    EXPECT_EQ(o.screenSize, (ScreenSize{720, 1280}));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.startTime, 1700000000);
    EXPECT_EQ(o.autoplay, 30);
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(o.maxMs, 5000);
    EXPECT_EQ(o.events, "/tmp/e.jsonl");
    EXPECT_TRUE(o.view);
    EXPECT_TRUE(o.dump);
}

TEST(HostOptions, BadValuesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The rows mix values of the wrong form, numbers out of range (a limit of 0 ms, a negative
    // count), files that do not exist and an unknown option. The server row lacks its scheme.
    const Case cases[] = {
        {{"--screen", "wide"}, "--screen"},
        {{"--start-time", "-1"}, "--start-time"},
        {{"--server", "127.0.0.1:8787"}, "--server"},
        {{"--autoplay", "-3"}, "--autoplay"},
        {{"--max-ms", "0"}, "--max-ms"},
        {{"--seed", "many"}, "--seed"},
        {{"--script", "/no/such/script"}, "--script"},
        {{"--config", "/no/such/config.json"}, "--config"},
        {{"--bogus"}, "--bogus"},
    };
    for (const auto& c : cases) {
        HostOptions o;
        const std::string error = ParseRun(c.args, o);
        // Only the option's name is looked for, so the rest of the message can be reworded freely.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << " -> \"" << error << "\"";
    }
}

}  // namespace
}  // namespace Host
