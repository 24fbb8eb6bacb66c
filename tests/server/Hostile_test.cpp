// Clients that do not play by the rules: slow headers, pipelining, compressed or ambiguous bodies.
#include "SelfSigned.h"
#include "ServerHarness.h"

#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <set>
#include <thread>

namespace ServerTest {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;
using ::testing::HasSubstr;

// Talks to the server over blocking sockets instead of an HTTP client, so that a test decides the
// exact bytes, when they are sent and when the connection closes.
class Hostile : public ServerHarness {
protected:
    tcp::socket Connect() {
        tcp::socket socket(io_);
        socket.connect({net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)});
        return socket;
    }
    // Writes the bytes in one go and reads until the server closes.
    std::string Raw(const std::string& bytes) {
        // The read ends only when the connection does, so a request that the server answers and
        // keeps open needs "Connection: close". The error code is dropped: a connection closed
        // without an answer gives an empty string.
        tcp::socket socket = Connect();
        net::write(socket, net::buffer(bytes));
        std::string received;
        boost::system::error_code ec;
        net::read(socket, net::dynamic_buffer(received), ec);
        return received;
    }
    // Each line in extra must end with \r\n, since it is placed straight before Content-Length.
    // That length is counted from body, so a test that wants a wrong one writes its own header.
    static std::string Post(const std::string& path, const std::string& body, const std::string& extra = "") {
        return "POST " + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n" + extra +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    // Never run, as the calls here are all blocking. As a fixture member it outlives the sockets
    // the tests create on it.
    net::io_context io_;
};

TEST_F(Hostile, SlowHeadersDoNotHoldTheServer) {
    std::vector<tcp::socket> slow;
    for (int i = 0; i < 60; ++i) {  // the default limit of one address is 64
        slow.push_back(Connect());
        // The blank line that ends the headers is never sent, so each request stays unfinished
        // while the vector keeps its socket open. With the normal client that makes 61
        // connections, still under 64.
        net::write(slow.back(), net::buffer(std::string("POST /mulitConfigV2_1 HTTP/1.1\r\nHost: x\r\n")));
    }
    auto plain = Exchange("/mulitConfigV2_1", ConfigRequest());
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, SmallAnswer().dump());
}

TEST_F(Hostile, TwoHundredSlowHeadersLeaveRoomForANewClient) {
    StopServer();
    // The limits are handed to the front when it is built, so they are changed between stop and
    // start. 200 slow clients and one normal one would not fit in the default 64.
    local_->settings().connections.perAddress = 500;
    StartServer([] { return kNowMs; }, Redeem::RandomReviewIds());
    std::vector<tcp::socket> slow;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(Connect());
        net::write(slow.back(),
                   net::buffer(std::string("POST /mulitConfigV2_1 HTTP/1.1\r\nHost: x\r\nX-A: 1\r\n")));
    }
    auto plain = Exchange("/mulitConfigV2_1", ConfigRequest());
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, SmallAnswer().dump());
    // Shows that the slow connections are still held, so the new client was not served by dropping
    // them.
    EXPECT_GE(local_->Front().OpenConnections(), 200);
}

TEST_F(Hostile, AHeaderThatNeverEndsIsCutAtTheTimeOut) {
    StopServer();
    // Short, so the test waits about 200 ms and not for the default limit.
    local_->settings().connections.headerTimeoutMs = 200;
    StartServer([] { return kNowMs; }, Redeem::RandomReviewIds());
    tcp::socket socket = Connect();
    net::write(socket, net::buffer(std::string("POST /mulitConfigV2_1 HTTP/1.1\r\n")));
    std::string received;
    boost::system::error_code ec;
    net::read(socket, net::dynamic_buffer(received), ec);  // returns when the server closes
    // An orderly close, not a reset, and with no bytes before it: the unfinished request gets no
    // answer.
    EXPECT_EQ(ec, net::error::eof);
    EXPECT_TRUE(received.empty());
}

TEST_F(Hostile, ConnectionsBeyondTheAddressLimitAreDropped) {
    StopServer();
    local_->settings().connections.perAddress = 3;
    StartServer([] { return kNowMs; }, Redeem::RandomReviewIds());
    std::vector<tcp::socket> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(Connect());
    }
    // The three idle connections fill the limit, so this fourth one is closed without an HTTP
    // answer. It needs no "Connection: close", because the drop itself ends the read.
    EXPECT_EQ(Raw(Post("/mulitConfigV2_1", Seal(ConfigRequest()))), "");
    held.clear();
    // The server notices the closed sockets a little later. Wait up to 100 × 10 ms for its count
    // to reach 0, or the next request could still be counted against the limit.
    for (int i = 0; i < 100 && local_->Front().OpenConnections() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_THAT(Raw(Post("/mulitConfigV2_1", Seal(ConfigRequest()), "Connection: close\r\n")),
                ::testing::StartsWith("HTTP/1.1 200"));
}

TEST_F(Hostile, PipelinedRequestsAreAnsweredInOrder) {
    const std::string config = Post("/mulitConfigV2_1", Seal(ConfigRequest()));
    const std::string time = "GET /timestamp HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // All three requests go out in one write. Only the last asks to close, so the connection stays
    // open for the first two and Raw still returns.
    const std::string received = Raw(config + config + time);
    const std::size_t first = received.find("HTTP/1.1 200");
    const std::size_t second = received.find("HTTP/1.1 200", first + 1);
    // Each search starts one character past the previous status line, so third marks the last
    // answer.
    const std::size_t third = received.find("HTTP/1.1 200", second + 1);
    ASSERT_NE(third, std::string::npos) << received;
    EXPECT_NE(received.find(Seal(SmallAnswer().dump()), first), std::string::npos);
    // Searching from third ties the time to the last answer, which proves the order. The number is
    // kNowMs, the fixed clock.
    EXPECT_NE(received.find(R"({"timestamp":1700000000123})", third), std::string::npos);
}

TEST_F(Hostile, AmbiguousOrEncodedBodiesAreRefusedWithTheirOwnMessage) {
    const std::string sealed = Seal(ConfigRequest());
    // Has no Content-Length, so that the cases below can supply their own.
    const std::string head = "POST /mulitConfigV2_1 HTTP/1.1\r\nHost: x\r\n";
    struct Case {
        const char* name;
        std::string request;
        const char* logged;
    };
    // Each request has one fault. The gzip case has a correct length, the two equal lengths even
    // match the 4 bytes of "abcd", and 70000 is over 65536 with no body sent, so the header alone
    // must cause the refusal.
    const Case cases[] = {
        {"gzip body", Post("/mulitConfigV2_1", std::string(100, 'x'), "Content-Encoding: gzip\r\n"),
         "Content-Encoding is not accepted"},
        {"two lengths", head + "Content-Length: 4\r\nContent-Length: 4\r\n\r\nabcd",
         "more than one Content-Length"},
        {"negative length", head + "Content-Length: -5\r\n\r\n", "negative or malformed Content-Length"},
        {"length over 64 KiB", head + "Content-Length: 70000\r\n\r\n", "body larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture per case, made before the request, so a warning from an earlier case cannot
        // satisfy this one.
        Core::LogCapture log;
        EXPECT_THAT(Raw(c.request), ::testing::StartsWith("HTTP/1.1 400"));
        EXPECT_TRUE(log.Contains(Core::LogLevel::Warning, c.logged));
    }
    auto alive = Exchange("/mulitConfigV2_1", ConfigRequest());
    EXPECT_TRUE(alive.has_value());
}

// With TLS settings the server speaks TLS only: a plain request gets no HTTP answer, and a client that
// trusts the certificate is still served.
TEST_F(Hostile, ATlsServerGivesPlainHttpNoAnswer) {
    const Redeem::TlsFiles tls = MakeSelfSigned(dir_, "server");
    ASSERT_FALSE(tls.certificate.empty());
    StopServer();
    // The fields follow the order of LocalServer::Options: clock, review ids, group commit, TLS
    // files.
    local_->Start({[] { return kNowMs; }, Redeem::RandomReviewIds(), true, tls});
    ASSERT_TRUE(local_->status().ok()) << local_->status().ToString();
    // Start binds a new free port, so the fixture's copy must be renewed before Raw or a connect
    // uses it.
    port_ = local_->Port();

    const std::string time = "GET /timestamp HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    EXPECT_THAT(Raw(time), ::testing::Not(::testing::HasSubstr("HTTP/1.1")));

    net::ssl::context context(net::ssl::context::tls_client);
    // The certificate is self-signed, so it serves as its own trust root. The handshake below
    // throws if it does not verify or does not name 127.0.0.1.
    context.load_verify_file(tls.certificate);
    net::ssl::stream<tcp::socket> stream(io_, context);
    stream.set_verify_mode(net::ssl::verify_peer);
    stream.set_verify_callback(net::ssl::host_name_verification("127.0.0.1"));
    stream.next_layer().connect({net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)});
    stream.handshake(net::ssl::stream_base::client);
    net::write(stream, net::buffer(time));
    std::string received;
    boost::system::error_code ec;
    // How the stream ended does not matter here; only the bytes received are checked.
    net::read(stream, net::dynamic_buffer(received), ec);
    EXPECT_THAT(received, ::testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(received, ::testing::HasSubstr(R"({"timestamp":1700000000123})"));
}

}  // namespace
}  // namespace ServerTest
