// tilechain host: boots the game library on the platform stand-in and drives its main loop.
#include <CLI/CLI.hpp>

#include <iostream>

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
    if (auto checked = Host::Check(options); !checked.ok()) {
        std::cerr << "tilechain run: " << checked.message() << "\n";
        return Host::kExitUsage;
    }
    std::vector<Host::ScriptStep> script;
    if (!options.script.empty()) {
        // Checked against the board this screen gives, so a cell off it is refused before the run.
        auto loaded = Host::LoadScript(options.script, Host::BoardFor(options.screenSize));
        if (!loaded.ok()) {
            std::cerr << "tilechain run: " << loaded.status().message() << "\n";
            return Host::kExitUsage;
        }
        script = *std::move(loaded);
    }
    const Host::RunReport report = Host::RunGame(options, script, std::cout);
    std::cout.flush();
    if (report.exitCode != 0) {
        std::cerr << "tilechain run: " << report.message << "\n";
    }
    return report.exitCode;
}
