#pragma once
// The HTTP front of redeem-server: the three endpoints of the game, every other path 404.
//
// Event-driven on Boost.Beast/Asio: a few threads serve every connection, so an idle or slow socket
// costs memory, not a thread. A header must arrive within the header time-out, a kept-alive
// connection may idle for the idle time-out, each peer address may hold a limited number of
// connections, bodies are limited to 64 KiB and never decompressed, and pipelined requests are
// answered in order. Submissions wait for the store on worker threads, off the event loop. With a
// certificate and key the server speaks TLS only.
//
//   Redeem::RedeemServer server(service, settings.connections);
//   auto port = server.Bind("127.0.0.1", 0);   // a free port; .value() once ok()
//   std::thread t([&] { server.Run(); });
//   ...
//   server.Stop();                             // from any thread, also before Run started
//   t.join();

#include "platform/core/Status.h"
#include "server/RedeemService.h"
#include "server/Settings.h"

#include <atomic>
#include <memory>
#include <string>

namespace Redeem {

struct TlsFiles {
    std::string certificate;  // PEM chain
    std::string key;          // PEM private key
};

class RedeemServer {
public:
    // Request bodies above this many bytes are refused with 400.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    // Request headers above this many bytes are refused with 400.
    static constexpr std::size_t kMaxHeaderBytes = 8 * 1024;

    // The service is not owned and must outlive the server. tls: empty files for plain HTTP.
    explicit RedeemServer(const RedeemService& service, ConnectionLimits limits = {}, TlsFiles tls = {});
    ~RedeemServer();
    RedeemServer(const RedeemServer&) = delete;
    RedeemServer& operator=(const RedeemServer&) = delete;

    // Loads the TLS files (when given) and binds the listening socket; port 0 picks a free one.
    // Returns the bound port. Call once.
    [[nodiscard]] Core::Result<int> Bind(const std::string& host, int port);

    // Serves until Stop on the configured number of threads (this one included); returns at once when
    // Stop came first. Call once, after a successful Bind.
    void Run();

    // Stops serving and lets Run return; open connections are dropped. Idempotent; safe from any
    // thread.
    void Stop();

    // Connections open now (for tests and the operator).
    [[nodiscard]] int OpenConnections() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Redeem
