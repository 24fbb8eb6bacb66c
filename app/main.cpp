// tilechain host: boots the game library on the platform stand-in and drives its main loop.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"tilechain: runs the chain-merge puzzle game headless"};
    app.require_subcommand(0, 1);
    auto* run = app.add_subcommand("run", "boot the game and run its main loop");
    run->callback([] {
        std::cerr << "tilechain run: the game start-up is not part of this build yet\n";
        std::exit(2);
    });
    CLI11_PARSE(app, argc, argv);
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
    }
    return 0;
}
