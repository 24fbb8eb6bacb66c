#pragma once

// One datagram out, one datagram back, with a real-time time-out: the transport of a time-protocol
// client. Sockets are non-blocking and watched by a poller on the main loop; no threads.

#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/loop/MainLoop.h"

namespace Io {

struct UdpReply {
    bool ok = false;    // a datagram came back
    std::string bytes;  // that datagram, whole, whatever its length
    std::string error;  // when not ok: "timed out", "connection refused", a lookup or socket error
};

class Udp {
public:
    // Registers a poller on loop, which must outlive this object.
    explicit Udp(Loop::MainLoop& loop);
    // Requests still in flight complete with the error "request aborted".
    ~Udp();
    Udp(const Udp&) = delete;
    Udp& operator=(const Udp&) = delete;

    // Sends datagram from a fresh socket connected to host:port and completes with the first
    // datagram that comes back, or with an error after timeoutMs of real time (must be > 0).
    // Starts at once. host is a numeric IPv4/IPv6 address or a name; a name is looked up first
    // (a blocking lookup) and its first address used.
    Async::Task<UdpReply> Request(std::string host, int port, std::string datagram, int timeoutMs);

    // The numeric addresses of host, in the resolver's order (a blocking lookup); empty when it
    // does not resolve. For clients that try each address of a host in turn.
    static std::vector<std::string> Resolve(const std::string& host);

    // Requests started and not yet completed.
    size_t InFlight() const { return pending_.size(); }

private:
    struct Pending;
    bool Poll(int waitMs);

    std::vector<std::unique_ptr<Pending>> pending_;  // in start order
    Core::Subscription poller_;
};

}  // namespace Io
