/*
 * Drives the HTTP client against a real server on the loopback interface, which runs in its own
 * thread. A request is a task that completes on the main loop, so the tests wrap it in a small
 * coroutine that stores the answer and then run the loop until it is there. A failure is an
 * ordinary response with status 0 and an error text. On a virtual clock the loop holds the frame
 * while requests are in flight, and on a real clock it does not, which decides the order of
 * completion. The last test repeats the setup with TLS and a self-signed certificate.
 */
#include "platform/io/Http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"
#include "platform/loop/MainLoop.h"

namespace {

using Io::HttpClient;
using Io::HttpResponse;

// A latch the server's handlers can wait on, opened from the test thread.
class Gate {
public:
    // The gate stays open for good, so a handler that arrives later passes straight through.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so an Open that came first is not missed, and
        // again after a wake-up without cause.
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// The explicit length is needed because the text begins with a NUL, at which a bare literal would
// end as an empty string.
const std::string kBinary("\x00\xff\xfe\x80 not text \xc3\x28", 17);

// Takes the task by value, so the coroutine owns it while suspended. The optional is filled only
// on completion, which lets callers use has_value as the finished signal; it must outlive the
// task.
Async::Task<> Capture(Async::Task<HttpResponse> task, std::optional<HttpResponse>* out) {
    *out = co_await std::move(task);
}

class Http : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBinary, "application/octet-stream");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Keeps this handler's thread blocked until a test or TearDown opens the gate, so the
        // answer cannot come by chance.
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            held_.Wait();
            res.set_content("released", "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("late", "text/plain");
        });
        // One request per connection, so stopping the server never waits on an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        // Binding happens before the thread starts, so the port chosen by the system is known to
        // the tests at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Goes on only when the server is running, so that the first request finds it and TearDown
        // never stops a server that has not started.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }

    void TearDown() override {
        // The gate has to open first: a handler still waiting on it would keep the server from
        // finishing, and the join below would hang.
        held_.Open();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Runs the loop until the request has completed; the loop holds the frame while it is in flight.
    HttpResponse Await(Async::Task<HttpResponse> task) {
        std::optional<HttpResponse> out;
        tasks_.Start(Capture(std::move(task), &out));
        loop_.RunUntil([&] { return out.has_value(); }, 1000);
        EXPECT_TRUE(out.has_value());
        // The fallback status -1 differs from any HTTP status and from the 0 of a failed request,
        // so a hang is not mistaken for either.
        return out.value_or(HttpResponse{-1, {}, "never completed"});
    }

    // The order of these members matters, because they are destroyed from the last to the first.
    // The client goes before the task scope, since its destructor completes open requests and so
    // resumes tasks, and the loop that both rely on goes last.
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    Async::TaskScope tasks_;
    HttpClient client_{loop_};
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    Gate held_;
};

// A port bound but never listened on: connecting to it is refused.
class ClosedPort {
public:
    // Port 0 in the address lets the system choose a free port, which getsockname then reads back.
    // The socket stays open for the object's lifetime, so no other process can take the port and
    // start answering on it.
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // The port is stored in network byte order and has to be swapped before it goes into a
        // URL.
        port_ = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(Http, AnswersAndFailuresAreToldApart) {
    ClosedPort closed;
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/ok";
    struct Case {
        const char* name;
        const char* method;
        std::string url;
        int timeoutMs;
        int status;
        std::string body;
        const char* errorHas;  // "" = no error text expected
    };
    // Status 0 marks rows in which no HTTP answer was received. The 404 and 500 rows have a status
    // and an error text together, and the 500 keeps its body. Some expected fragments leave out
    // the first letter, so they match with a capital or without.
    const Case cases[] = {
        {"success", "GET", Url("/ok"), 2000, 200, "hello", ""},
        {"not found", "GET", Url("/missing"), 2000, 404, "", "404 Not Found"},
        {"server error keeps its body", "GET", Url("/fail"), 2000, 500, "boom", "500"},
        {"bytes that are not text", "GET", Url("/binary"), 2000, 200, kBinary, ""},
        {"post sends raw body and type", "POST", Url("/echo"), 2000, 200, "text/plain|a=\"1\"\n\x01", ""},
        {"time-out", "GET", Url("/held"), 200, 0, "", "imed out"},
        {"refused connection", "GET", refusedUrl, 2000, 0, "", "onnect"},
        {"not an http url", "GET", "file:///etc/passwd", 2000, 0, "", "rotocol"},
        {"no time-out given", "GET", Url("/ok"), 0, 0, "", "time-out"},
    };
    // Keeps its own strings, because the views passed to the observer need not outlive the call.
    std::vector<std::tuple<std::string, std::string, int>> seen;
    Core::Subscription observer =
        client_.AddObserver([&](std::string_view method, std::string_view url, int status) {
            seen.emplace_back(method, url, status);
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse r = std::string(c.method) == "POST"
                                   ? Await(client_.Post(c.url, "a=\"1\"\n\x01", "text/plain", c.timeoutMs))
                                   : Await(client_.Get(c.url, c.timeoutMs));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        if (*c.errorHas == '\0') {
            EXPECT_EQ(r.error, "");
        } else {
            EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        }
        ASSERT_FALSE(seen.empty());
        // The observer is told of failures too, even of a URL or time-out that the client refuses
        // to send.
        EXPECT_EQ(seen.back(), std::make_tuple(std::string(c.method), c.url, c.status));
    }
    EXPECT_EQ(client_.InFlight(), 0u);
}

TEST_F(Http, ObserverStopsWhenItsHandleGoes) {
    int calls = 0;
    {
        // The subscription ends with this block, so the second request below is made with no
        // observer and the count stays at 1.
        Core::Subscription observer =
            client_.AddObserver([&](std::string_view, std::string_view, int) { ++calls; });
        Await(client_.Get(Url("/ok"), 2000));
    }
    Await(client_.Get(Url("/ok"), 2000));
    EXPECT_EQ(calls, 1);
}

// The name is taken by value because the coroutine outlives the call that starts it, and a
// reference to a temporary would dangle. A failed request has status 0 and no body, so it is
// recorded as "1 0 " with a space at the end.
Async::Task<> Record(Async::Task<HttpResponse> task, std::string name, std::vector<std::string>* order) {
    const HttpResponse r = co_await std::move(task);
    order->push_back(name + " " + std::to_string(r.status) + " " + r.body);
}

TEST_F(Http, RealClockCompletesRequestsInTheOrderTheyFinish) {
    Loop::MainLoop real(Loop::ClockMode::Real);
    HttpClient client(real);
    // The held request is answered only once the quick one has completed: if requests were served
    // one after another, the held one would time out instead.
    Core::Subscription observer = client.AddObserver([&](std::string_view, std::string_view url, int) {
        if (url == Url("/ok")) {
            held_.Open();
        }
    });
    std::vector<std::string> order;
    Async::TaskScope tasks;
    tasks.Start(Record(client.Get(Url("/held"), 5000), "held", &order));
    tasks.Start(Record(client.Get(Url("/ok"), 5000), "quick", &order));
    // Both requests count as in flight before the loop has run at all: starting a task runs it up
    // to its first wait.
    EXPECT_EQ(client.InFlight(), 2u);
    real.RunUntil([&] { return order.size() == 2; }, 1000);
    EXPECT_EQ(order, (std::vector<std::string>{"quick 200 hello", "held 200 released"}));
}

// A run must not depend on which answer the network brings first: on the virtual clock a quick answer
// waits for a slow one started before it, and a client made later waits for the earlier client.
TEST_F(Http, VirtualClockCompletesRequestsInTheOrderTheyStarted) {
    // Shares the loop with the fixture's client, so the order has to hold across two clients.
    HttpClient later(loop_);
    std::vector<std::string> order;
    tasks_.Start(Record(client_.Get(Url("/slow"), 5000), "slow", &order));
    tasks_.Start(Record(later.Get(Url("/ok"), 5000), "later client", &order));
    tasks_.Start(Record(client_.Get(Url("/ok"), 5000), "quick", &order));
    // One frame is enough for all three, because on the virtual clock the frame waits for what is
    // in flight. The fixture's client delivers both of its answers before the later client does,
    // although its second request was started last.
    loop_.RunFrame();
    EXPECT_EQ(order,
              (std::vector<std::string>{"slow 200 late", "quick 200 hello", "later client 200 hello"}));
}

TEST_F(Http, GameTimeStandsStillWhileARequestIsInFlight) {
    // Moves time and frame count off zero, so the checks below compare real differences.
    loop_.RunFrames(3);
    const double startTime = loop_.Time();
    const int64_t startFrame = loop_.FrameCount();
    const HttpResponse r = Await(client_.Get(Url("/slow"), 5000));
    EXPECT_EQ(r.body, "late");
    // At most the one frame in which the answer arrived.
    EXPECT_LE(loop_.FrameCount() - startFrame, 1);
    // The server sleeps for 0.15 s of real time, but game time may grow by one frame at most,
    // about 0.017 s at 60 frames a second. The small extra allows for rounding.
    EXPECT_LE(loop_.Time() - startTime, 1.0 / loop_.TargetFrameRate() + 1e-9);
}

TEST_F(Http, DestroyedClientCompletesRequestsInFlight) {
    std::optional<HttpResponse> out;
    {
        // Leaves its block while the server still holds the answer, so the result can come only
        // from the client's destructor.
        HttpClient client(loop_);
        tasks_.Start(Capture(client.Get(Url("/held"), 5000), &out));
    }
    loop_.RunUntil([&] { return out.has_value(); }, 100);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->status, 0);
    EXPECT_EQ(out->error, "request aborted");
}

TEST_F(Http, DestroyedClientCompletesRequestsInTheOrderTheyStarted) {
    std::vector<std::string> order;
    {
        HttpClient client(loop_);
        for (const char* name : {"1", "2", "3", "4"}) {
            tasks_.Start(Record(client.Get(Url("/held"), 5000), name, &order));
        }
        // A time-out of 0 is refused without being sent, yet the refusal must wait its turn
        // between "4" and "5" and not overtake the requests before it.
        tasks_.Start(Record(client.Get(Url("/held"), 0), "refused", &order));
        tasks_.Start(Record(client.Get(Url("/held"), 5000), "5", &order));
    }
    // Checked without running the loop again, so the destructor itself must have completed all six
    // requests.
    EXPECT_EQ(order, (std::vector<std::string>{"1 0 ", "2 0 ", "3 0 ", "4 0 ", "refused 0 ", "5 0 "}));
}

// A self-signed certificate for 127.0.0.1, written to a temporary folder for an HTTPS server.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("http_test_tls_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so the dates give the client no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate its own issuer and
        // unknown to any trust store.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // Names the server's IP address as the client will request it. Without this the refusal
        // could come from a name mismatch rather than from the unknown issuer.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, san, -1);
        // Adding an extension stores a copy, so this one still has to be freed here.
        X509_EXTENSION_free(san);
        // Signing comes after all fields are set, since the signature covers them and a later
        // change would invalidate it.
        X509_sign(cert, key, EVP_sha256());
        FILE* f = std::fopen(CertPath().c_str(), "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
        // The server loads key and certificate from separate files, so both have to be written and
        // closed before it is created.
        f = std::fopen(KeyPath().c_str(), "w");
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~SelfSignedCertificate() { std::filesystem::remove_all(dir_); }
    std::string CertPath() const { return (dir_ / "cert.pem").string(); }
    std::string KeyPath() const { return (dir_ / "key.pem").string(); }

private:
    std::filesystem::path dir_;
};

TEST(HttpsTest, CertificateIsChecked) {
    SelfSignedCertificate certificate;
    httplib::SSLServer server(certificate.CertPath().c_str(), certificate.KeyPath().c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    server.set_keep_alive_max_count(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield();
    }
    Loop::MainLoop loop(Loop::ClockMode::Virtual);
    Async::TaskScope tasks;
    HttpClient client(loop);
    std::optional<HttpResponse> out;
    tasks.Start(Capture(client.Get("https://127.0.0.1:" + std::to_string(port) + "/ok", 5000), &out));
    loop.RunUntil([&] { return out.has_value(); }, 1000);
    // The server is stopped and joined before the first ASSERT that follows. A failing ASSERT
    // returns at once, and destroying a thread that was not joined would end the whole process.
    server.stop();
    thread.join();
    ASSERT_TRUE(out.has_value());
    // An unknown issuer is refused, not trusted: no answer reaches the caller.
    EXPECT_EQ(out->status, 0);
    EXPECT_EQ(out->body, "");
    EXPECT_NE(out->error.find("certificate"), std::string::npos) << out->error;
}

}  // namespace
