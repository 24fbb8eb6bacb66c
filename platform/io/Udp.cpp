/*
 * Sends single datagrams and matches each with its reply, an error or a time-out, without threads.
 * Request opens a connected non-blocking socket, sends at once and queues a Pending entry; the
 * loop's poller then calls Poll, which waits on the queued sockets and completes the tasks.
 * Failures inside Request are queued as well, so they also reach the caller through Poll. Each
 * Pending owns its socket, and removing the entry closes it.
 */
#include "platform/io/Udp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/async/Completion.h"

namespace Io {

namespace {

using Clock = std::chrono::steady_clock;
using Source = Async::CompletionSource<UdpReply>;

UdpReply Failure(std::string error) {
    return UdpReply{false, {}, std::move(error)};
}

std::string SocketError(int err) {
    return err == ECONNREFUSED ? std::string("connection refused") : std::string(std::strerror(err));
}

// Holds a getaddrinfo result and frees it on scope exit; list and the addresses in it are valid
// only while this object lives.
struct AddrInfo {
    addrinfo* list = nullptr;
    int status = 0;
    AddrInfo(const std::string& host, const char* service) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Restricting the socket type keeps the resolver from listing the same address once per
        // type.
        hints.ai_socktype = SOCK_DGRAM;
        hints.ai_flags = service != nullptr ? AI_NUMERICSERV : 0;
        status = ::getaddrinfo(host.c_str(), service, &hints, &list);
    }
    ~AddrInfo() {
        if (list != nullptr) {
            ::freeaddrinfo(list);
        }
    }
};

}  // namespace

struct Udp::Pending {
    int fd = -1;
    Clock::time_point deadline;
    Source source;                  // shares its state with every copy
    std::optional<UdpReply> early;  // failed before the datagram left; delivered by the next Poll

    ~Pending() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

Udp::Udp(Loop::MainLoop& loop) {
    poller_ = loop.AddPoller([this](int waitMs) { return Poll(waitMs); });
}

Udp::~Udp() {
    // The poller goes first, so Poll can no longer be called on an object that is being torn down.
    poller_ = {};
    std::vector<std::unique_ptr<Pending>> pending = std::move(pending_);
    for (auto& p : pending) {
        p->source.TrySetResult(Failure("request aborted"));
    }
}

Async::Task<UdpReply> Udp::Request(std::string host, int port, std::string datagram, int timeoutMs) {
    auto p = std::make_unique<Pending>();
    Async::Task<UdpReply> task = p->source.GetTask();
    // The deadline is set before the blocking lookup, so lookup time counts: with 1000 ms and a
    // lookup of 800 ms, about 200 ms remain for the reply.
    p->deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Completions are delivered only from Poll, so a caller never resumes inside its own call.
    auto fail = [&](std::string error) {
        // This moves p away and the return moves task away, so a caller of fail must return its
        // result straight away.
        p->early = Failure(std::move(error));
        pending_.push_back(std::move(p));
        return std::move(task);
    };
    if (timeoutMs <= 0) {
        return fail("invalid time-out: " + std::to_string(timeoutMs) + " ms");
    }
    if (port <= 0 || port > 65535) {
        return fail("invalid port: " + std::to_string(port));
    }
    const AddrInfo info(host, std::to_string(port).c_str());
    if (info.status != 0 || info.list == nullptr) {
        return fail("could not resolve " + host + ": " + ::gai_strerror(info.status));
    }
    const addrinfo* a = info.list;
    // Storing the descriptor in p at once lets Pending close it on the failure paths below too.
    p->fd = ::socket(a->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (p->fd < 0) {
        return fail(SocketError(errno));
    }
    // Connected, so only the peer's datagrams arrive and an ICMP refusal shows up as ECONNREFUSED.
    if (::connect(p->fd, a->ai_addr, a->ai_addrlen) != 0) {
        return fail(SocketError(errno));
    }
    // Only a negative result is a failure: sending an empty datagram returns 0.
    if (::send(p->fd, datagram.data(), datagram.size(), 0) < 0) {
        return fail(SocketError(errno));
    }
    pending_.push_back(std::move(p));
    return task;
}

// Waits at most waitMs, less when a deadline is nearer, and not at all when an early failure is
// queued. Results are gathered first and delivered last, after pending_ is up to date.
bool Udp::Poll(int waitMs) {
    if (pending_.empty()) {
        return false;
    }
    std::vector<pollfd> fds;
    auto now = Clock::now();
    auto wait = std::chrono::milliseconds(std::max(waitMs, 0));
    for (const auto& p : pending_) {
        if (p->early) {
            wait = std::chrono::milliseconds(0);
        } else {
            // Rounding up avoids a busy loop: 0.4 ms left becomes 1 ms, not 0. A passed deadline
            // is clamped to zero, because a negative time-out would make poll wait without limit.
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                      std::max(p->deadline - now, Clock::duration::zero())));
        }
        // One entry is added per request, early ones included, so fds[i] belongs to pending_[i] in
        // the loop below.
        fds.push_back({p->early ? -1 : p->fd, POLLIN, 0});  // a negative fd is skipped by poll
    }
    ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
    // The wait may have used up the remaining time, so the deadlines are compared with a fresh
    // clock.
    now = Clock::now();

    std::vector<std::pair<Source, UdpReply>> finished;
    std::vector<std::unique_ptr<Pending>> still;
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = *pending_[i];
        std::optional<UdpReply> reply = std::move(p.early);
        // POLLERR is included because recv is what fetches the socket's error, such as a refused
        // connection.
        if (!reply && (fds[i].revents & (POLLIN | POLLERR)) != 0) {
            // A UDP payload is always shorter than 65536 bytes, so the datagram is not cut off.
            std::string buffer(65536, '\0');
            const ssize_t n = ::recv(p.fd, buffer.data(), buffer.size(), 0);
            // Zero bytes is an empty datagram and a valid reply, not an end of stream.
            if (n >= 0) {
                buffer.resize(static_cast<size_t>(n));
                reply = UdpReply{true, std::move(buffer), {}};
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                reply = Failure(SocketError(errno));
            }
        }
        // Checked after the receive, so a datagram already there wins even when the deadline has
        // passed.
        if (!reply && now >= p.deadline) {
            reply = Failure("timed out");
        }
        if (reply) {
            // The copied source shares its state with the one in Pending, so the task can be
            // completed after the entry is gone.
            finished.emplace_back(p.source, std::move(*reply));
        } else {
            still.push_back(std::move(pending_[i]));
        }
    }
    // Finished entries are destroyed here, closing their sockets before any continuation runs; a
    // continuation that calls Request adds to the new list.
    pending_ = std::move(still);
    const bool busy = !pending_.empty() || !finished.empty();
    // From here on only locals: a continuation may destroy this object.
    for (auto& [source, reply] : finished) {
        source.TrySetResult(std::move(reply));
    }
    return busy;
}

std::vector<std::string> Udp::Resolve(const std::string& host) {
    std::vector<std::string> out;
    const AddrInfo info(host, nullptr);
    if (info.status != 0) {
        return out;
    }
    for (const addrinfo* a = info.list; a != nullptr; a = a->ai_next) {
        // INET6_ADDRSTRLEN is also large enough for IPv4 text.
        char text[INET6_ADDRSTRLEN] = {};
        const void* addr =
            a->ai_family == AF_INET6
                ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr)
                : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
        // An address whose text is already listed is skipped, which keeps the position of its
        // first appearance.
        if (::inet_ntop(a->ai_family, addr, text, sizeof text) != nullptr &&
            std::find(out.begin(), out.end(), text) == out.end()) {
            out.emplace_back(text);
        }
    }
    return out;
}

}  // namespace Io
