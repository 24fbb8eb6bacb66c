// tilechain host: boots the game library on the platform stand-in and drives its main loop.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/ScriptParser.h"

int main(int argc, char** argv) {
    CLI::App app{"tilechain: runs the chain-merge puzzle game headless"};
    app.require_subcommand(0, 1);
    Host::HostOptions options;
    auto* run = app.add_subcommand("run", "boot the game and run its main loop");
    Host::AddRunOptions(*run, options);
    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
        return 0;
    }
    if (auto error = Host::Check(options)) {
        std::cerr << "tilechain run: " << *error << "\n";
        return Host::kExitUsage;
    }
    std::vector<Host::ScriptStep> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << "tilechain run: cannot read the script " << options.script << "\n";
            return Host::kExitUsage;
        }
        auto parsed = Host::ParseScript(text.str());
        if (auto* bad = std::get_if<Host::ScriptError>(&parsed)) {
            std::cerr << "tilechain run: " << options.script.string() << ": " << bad->message << "\n";
            return Host::kExitUsage;
        }
        script = std::get<std::vector<Host::ScriptStep>>(std::move(parsed));
    }
    const Host::RunReport report = Host::RunGame(options, script, std::cout);
    std::cout.flush();
    if (report.exitCode != 0) {
        std::cerr << "tilechain run: " << report.message << "\n";
    }
    return report.exitCode;
}
