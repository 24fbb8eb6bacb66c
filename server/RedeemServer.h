#pragma once
// The HTTP front of redeem-server: the three endpoints of the game on cpp-httplib; every other path 404.
//
//   Redeem::RedeemServer server(service);
//   int port = server.Bind("127.0.0.1", 0);   // a free port
//   std::thread t([&] { server.Run(); });
//   ...
//   server.Stop();                             // from any thread, also before Run started
//   t.join();

#include "server/RedeemService.h"

#include <atomic>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace Redeem {

class RedeemServer {
public:
    // Request bodies above this many bytes are refused with 400.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    // The service is not owned and must outlive the server.
    explicit RedeemServer(const RedeemService& service);
    ~RedeemServer();
    RedeemServer(const RedeemServer&) = delete;
    RedeemServer& operator=(const RedeemServer&) = delete;

    // Binds the listening socket; port 0 picks a free one. Returns the bound port, or -1.
    [[nodiscard]] int Bind(const std::string& host, int port);

    // Serves until Stop; returns at once when Stop came first. Call once, after a successful Bind.
    void Run();

    // Stops serving and lets Run return. Idempotent; safe from any thread.
    void Stop();

private:
    const RedeemService& service_;
    std::unique_ptr<httplib::Server> http_;
    int listenSocket_ = -1;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> runStarted_{false};
    std::atomic<bool> runFinished_{false};
};

}  // namespace Redeem
