#include "server/RedeemServer.h"

#include "server/ServerLog.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace Redeem {
namespace {

// Each keep-alive connection holds a worker while it lasts; enough for the game's few requests per
// device and a load test with a few dozen connections.
constexpr std::size_t kWorkers = 48;

void Answer(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

// A path in a log line: one line, short.
std::string LoggedPath(const std::string& path) {
    constexpr std::size_t kMax = 64;
    std::string out;
    for (char c : path.substr(0, kMax)) {
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return path.size() > kMax ? out + "..." : out;
}

}  // namespace

RedeemServer::RedeemServer(const RedeemService& service)
    : service_(service), http_(std::make_unique<httplib::Server>()) {
    httplib::Server& http = *http_;
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http.set_payload_max_length(kMaxBodyBytes);
    http.set_keep_alive_max_count(1000);
    // Answers are small and written in pieces; without this each waits for a delayed ACK.
    http.set_tcp_nodelay(true);
    // Keep the listening socket: httplib listens with a backlog of 5, and a burst of connections beyond
    // it fails on the clients' side. (These options replace httplib's own, so SO_REUSEADDR is set here.)
    http.set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });

    http.Post("/mulitConfigV2_1", [this](const httplib::Request& req, httplib::Response& res) {
        Answer(res, service_.Configuration(req.body));
    });
    http.Post("/submitV2_1", [this](const httplib::Request& req, httplib::Response& res) {
        Answer(res, service_.Submit(req.body));
    });
    http.Get("/timestamp",
             [this](const httplib::Request&, httplib::Response& res) { Answer(res, service_.Timestamp()); });

    // Faults that httplib answers itself: an unknown path, a body above the limit (httplib says 413;
    // the game only tells below 400 from 400 and above, and the other bad bodies get 400).
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
            if (res.status == 413) {
                res.status = 400;
                ServerLog::Warning("400 " + LoggedPath(req.path) + ": body larger than 64 KiB");
                res.set_content("bad request: body too large", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (res.status == 404) {
                ServerLog::Warning("404 " + LoggedPath(req.method) + " " + LoggedPath(req.path));
                res.set_content("not found", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        }));
    // httplib would put the exception text into a response header; keep it in the log instead.
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            ServerLog::Error("500 " + LoggedPath(req.path) + ": " + what);
            res.status = 500;
            res.set_content("internal error", "text/plain");
        });
}

RedeemServer::~RedeemServer() {
    Stop();
}

int RedeemServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound > 0 && listenSocket_ >= 0) {
        // Listening again on a listening socket only changes its backlog.
        ::listen(listenSocket_, SOMAXCONN);
    }
    return bound;
}

void RedeemServer::Run() {
    // Pairs with Stop: at least one of the two sees the other's flag, so a Stop is never lost.
    runStarted_ = true;
    if (!stopRequested_) {
        http_->listen_after_bind();
    }
    runFinished_ = true;
}

void RedeemServer::Stop() {
    stopRequested_ = true;
    if (!runStarted_) {
        return;
    }
    // httplib ignores stop() until its accept loop runs.
    while (!http_->is_running() && !runFinished_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http_->stop();
}

}  // namespace Redeem
