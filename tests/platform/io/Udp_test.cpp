/*
 * Sends real datagrams over the loopback interface to a small responder thread and checks the
 * replies and failures that the UDP client reports. A test starts a Record coroutine that awaits
 * one request and stores its reply in a vector, then runs the loop until the vector has the
 * expected size. The loop uses a virtual clock, so waiting for the network takes real time but
 * almost no game time.
 */
#include "platform/io/Udp.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/loop/MainLoop.h"

namespace {

using Io::Udp;
using Io::UdpReply;

// Address and port are put in network byte order, as the socket calls expect. Port 0 is allowed
// and leaves the choice of a free port to the system.
sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

// The caller owns the returned descriptor and has to close it.
int BoundSocket() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    return fd;
}

// Asks the system for the port it picked at bind time, and turns it back to host byte order.
int PortOf(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// Answers "pong:" + datagram; "silent" gets no answer; "hold" is answered only after the next
// datagram has been answered; "quit" ends the thread.
class Responder {
public:
    Responder() : fd_(BoundSocket()), port_(PortOf(fd_)), thread_([this] { Serve(); }) {}
    // The thread sits in a blocking receive, so a "quit" datagram from a short-lived socket wakes
    // it. fd_ is closed after the join, because the thread reads from it until then.
    ~Responder() {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr = Loopback(port_);
        ::sendto(fd, "quit", 4, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::close(fd);
        thread_.join();
        ::close(fd_);
    }
    int Port() const { return port_; }

private:
    void Serve() {
        // Room for one postponed request, with the address to answer; a second "hold" in a row
        // would replace the first.
        std::optional<std::pair<sockaddr_in, std::string>> held;
        // Larger than the biggest IPv4 UDP payload, 65507 bytes, so a datagram is not cut off.
        std::string buffer(65536, '\0');
        for (;;) {
            sockaddr_in peer{};
            socklen_t len = sizeof peer;
            const ssize_t n =
                ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&peer), &len);
            if (n < 0) {
                return;
            }
            // Built from the received length, not up to a NUL, so datagrams with zero bytes are
            // echoed whole.
            const std::string got(buffer.data(), static_cast<size_t>(n));
            if (got == "quit") {
                return;
            }
            if (got == "silent") {
                continue;
            }
            if (got == "hold") {
                held.emplace(peer, got);
                continue;
            }
            Reply(peer, "pong:" + got);
            if (held) {
                Reply(held->first, "pong:" + held->second);
                held.reset();
            }
        }
    }
    void Reply(const sockaddr_in& peer, const std::string& text) {
        ::sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    }

    // The order of these members matters: the port is read from fd_, and the thread, which uses
    // fd_ at once, starts last.
    int fd_;
    int port_;
    std::thread thread_;
};

// The task is taken by value so that it lives in the coroutine's frame across the wait. out is a
// plain pointer, so the caller's vector has to outlive the coroutine.
Async::Task<> Record(Async::Task<UdpReply> task, std::vector<UdpReply>* out) {
    out->push_back(co_await std::move(task));
}

class UdpTest : public ::testing::Test {
protected:
    // Runs the loop until every request has completed.
    void RunUntilCompleted(const std::vector<UdpReply>& out, size_t count) {
        // The limit is in the loop's own time, which stands still while a request is polled; a
        // reply that needs longer in real time does not use it up.
        loop_.RunUntil([&] { return out.size() == count; }, 1000);
        ASSERT_EQ(out.size(), count);
    }

    // Members are destroyed in reverse order, so the client goes before the task scope and the
    // loop it was built on.
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    Async::TaskScope tasks_;
    Udp udp_{loop_};
    Responder responder_;
};

TEST_F(UdpTest, RepliesAndFailures) {
    // Binding and closing a socket yields a port that was free a moment ago, so a datagram sent
    // there is refused at once instead of timing out.
    int closedPort = 0;
    {
        const int fd = BoundSocket();
        closedPort = PortOf(fd);
        ::close(fd);
    }
    // 48 bytes, 47 of them zero. Written with lengths, because a C string would end at the first
    // zero.
    const std::string ntpRequest = std::string(1, '\x1b') + std::string(47, '\0');
    struct Case {
        const char* name;
        std::string host;
        int port;
        std::string datagram;
        int timeoutMs;
        bool ok;
        std::string reply;
        const char* errorHas;
    };
    const Case cases[] = {
        {"answer", "127.0.0.1", responder_.Port(), "ping", 2000, true, "pong:ping", ""},
        {"zero bytes travel whole", "127.0.0.1", responder_.Port(), ntpRequest, 2000, true,
         "pong:" + ntpRequest, ""},
        {"no answer", "127.0.0.1", responder_.Port(), "silent", 100, false, "", "timed out"},
        {"nobody listening", "127.0.0.1", closedPort, "ping", 2000, false, "", "refused"},
        {"bad port", "127.0.0.1", 0, "ping", 2000, false, "", "port"},
        {"no time-out given", "127.0.0.1", responder_.Port(), "ping", 0, false, "", "time-out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UdpReply> out;
        const int64_t startFrame = loop_.FrameCount();
        tasks_.Start(Record(udp_.Request(c.host, c.port, c.datagram, c.timeoutMs), &out));
        RunUntilCompleted(out, 1);
        EXPECT_EQ(out[0].ok, c.ok);
        EXPECT_EQ(out[0].bytes, c.reply);
        // For the successful rows errorHas is empty, and find("") gives 0, so this check has no
        // effect on them.
        EXPECT_NE(out[0].error.find(c.errorHas), std::string::npos) << out[0].error;
        // The answer, or its absence, takes no game time.
        EXPECT_LE(loop_.FrameCount() - startFrame, 1);
    }
    EXPECT_EQ(udp_.InFlight(), 0u);
}

TEST_F(UdpTest, RequestsAreInFlightAtOnce) {
    // "hold" is answered only after the next datagram: one request at a time would time it out.
    std::vector<UdpReply> held;
    std::vector<UdpReply> next;
    tasks_.Start(Record(udp_.Request("127.0.0.1", responder_.Port(), "hold", 2000), &held));
    tasks_.Start(Record(udp_.Request("127.0.0.1", responder_.Port(), "next", 2000), &next));
    // Both requests count as in flight before the loop has run a frame: starting the coroutine is
    // enough to issue them.
    EXPECT_EQ(udp_.InFlight(), 2u);
    loop_.RunUntil([&] { return held.size() == 1 && next.size() == 1; }, 1000);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    // The "next" reply is sent first. Separate vectors keep the checks independent of that order.
    EXPECT_EQ(held[0].bytes, "pong:hold");
    EXPECT_EQ(next[0].bytes, "pong:next");
}

// Addresses that are already numeric come back as they are, for IPv4 and IPv6.
TEST_F(UdpTest, ResolveGivesNumericAddresses) {
    EXPECT_EQ(Udp::Resolve("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(Udp::Resolve("::1"), std::vector<std::string>{"::1"});
}

// The client dies long before the 5000 ms time-out and no answer will come. Its request must still
// complete, with an error, or the coroutine awaiting it would never resume.
TEST_F(UdpTest, DestroyedClientCompletesRequestsInFlight) {
    std::vector<UdpReply> out;
    {
        Udp udp(loop_);
        tasks_.Start(Record(udp.Request("127.0.0.1", responder_.Port(), "silent", 5000), &out));
    }
    RunUntilCompleted(out, 1);
    EXPECT_EQ(out[0].error, "request aborted");
}

}  // namespace
