// redeem-server: the redeem configuration, redeem submissions and server time for the game.
//
//   redeem-server --config FILE [--port N]   serve (port 0 picks a free port)
//   redeem-server submissions --db FILE|URL  list the stored submissions, accounts and e-mails masked
#include "server/GroupCommitStore.h"
#include "server/OpenStore.h"
#include "server/PostgresStore.h"
#include "server/RedeemServer.h"
#include "server/RedeemService.h"
#include "server/Settings.h"
#include "server/SubmissionListing.h"

#include <pthread.h>
#include <signal.h>
#include <CLI/CLI.hpp>

#include <iostream>
#include <thread>

namespace {

// port: -1 keeps the setting.
int Serve(const std::string& configPath, int port) {
    // SIGINT and SIGTERM are taken by one waiting thread only, so no other thread sees them: blocked
    // before the first thread (the store's committer) starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    auto loaded = Redeem::Settings::Load(configPath, Redeem::ProcessEnvironment());
    if (!loaded.ok()) {
        std::cerr << "redeem-server: " << loaded.status().message() << "\n";
        return 2;
    }
    Redeem::Settings settings = std::move(loaded).value();
    if (port >= 0) {
        settings.port = port;
    }
    auto opened = Redeem::OpenStore(settings);
    if (!opened.ok()) {
        std::cerr << "redeem-server: " << opened.status().message() << "\n";
        return 2;
    }
    Redeem::GroupCommitStore store(std::move(opened).value());

    Redeem::RedeemService service(settings, store);
    Redeem::RedeemServer server(service, settings.connections, {settings.tlsCertificate, settings.tlsKey});
    auto bound = server.Bind(settings.host, settings.port);
    if (!bound.ok()) {
        std::cerr << "redeem-server: " << bound.status().message() << "\n";
        return 2;
    }
    std::cout << "listening on " << settings.host << ":" << *bound
              << (settings.tlsKey.empty() ? "" : " (TLS)") << std::endl;

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Run();
    // Run also ends when the accept loop fails; wake the waiter so it can be joined.
    kill(getpid(), SIGTERM);
    waiter.join();
    std::cout << "stopped" << std::endl;
    return 0;
}

// A store location fit for a message: a URL loses its user and password.
std::string Where(const std::string& location) {
    return location.find("://") == std::string::npos ? location : Redeem::PostgresStore::Describe(location);
}

int List(const std::string& dbPath) {
    auto opened = Redeem::OpenStoreForReading(dbPath);
    if (!opened.ok()) {
        std::cerr << "redeem-server: " << opened.status().message() << "\n";
        return 2;
    }
    auto rows = (*opened)->List();
    if (!rows.ok()) {
        std::cerr << "redeem-server: store " << Where(dbPath) << ": cannot read the submissions\n";
        return 2;
    }
    Redeem::WriteSubmissionListing(std::cout, *rows);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"redeem-server: redeem configuration, submissions and server time"};
    app.require_subcommand(0, 1);
    std::string configPath;
    int port = -1;
    app.add_option("--config", configPath, "settings file (JSON)")->check(CLI::ExistingFile);
    app.add_option("--port", port, "port to listen on (0: a free port), instead of the setting")
        ->check(CLI::Range(0, 65535));

    std::string dbPath;
    auto* submissions = app.add_subcommand("submissions", "list the stored submissions");
    submissions->add_option("--db", dbPath, "the SQLite store file, or a postgresql:// URL")->required();

    CLI11_PARSE(app, argc, argv);
    if (submissions->parsed()) {
        return List(dbPath);
    }
    if (configPath.empty()) {
        std::cerr << "redeem-server: --config FILE is required\n" << app.help();
        return 2;
    }
    return Serve(configPath, port);
}
