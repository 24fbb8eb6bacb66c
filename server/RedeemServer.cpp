/*
 * Accepts TCP connections, speaks HTTP over them (through TLS when a certificate was loaded) and
 * passes requests to the service. Bind must succeed before Run, whose Accept call starts an
 * endless chain of accepts; each admitted socket becomes a Session that loops through
 * AwaitRequest, ReadHeader, OnHeader, Handle and Send until it closes. Submissions leave that loop
 * for the worker pool and come back to the session's strand with their reply. Impl holds what the
 * sessions share: the limits, the connection counts under a mutex, the TLS context and the io
 * context. A Ticket ties each session to those counts.
 */
#include "server/RedeemServer.h"

#include "protocol/Exchange.h"
#include "server/ServerLog.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Redeem {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using std::chrono::milliseconds;

// Submissions wait for their commit here; enough to fill a group commit under load.
constexpr int kWorkers = 32;
// The limit for writing one whole response; a peer that stops reading is dropped after it.
constexpr milliseconds kWriteTimeout{10000};

// Borrows the characters, so the result is valid only as long as the text behind it.
std::string_view View(boost::beast::string_view text) {
    return {text.data(), text.size()};
}

// A path in a log line: one line, short.
std::string LoggedPath(std::string_view path) {
    constexpr std::size_t kMax = 64;
    std::string out;
    for (char c : path.substr(0, kMax)) {
        // Line breaks and other control or non-ASCII bytes become '?', so a request target cannot
        // start a new log line.
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    // A 70-byte path comes out as 64 characters plus "..."; one of exactly 64 gets no dots.
    return path.size() > kMax ? out + "..." : out;
}

}  // namespace

struct RedeemServer::Impl {
    // Declared so that the sessions (owned by the io context's handlers) go before the counts and
    // the TLS context they use, and the workers are joined before the io context goes.
    const RedeemService& service;
    ConnectionLimits limits;
    TlsFiles tlsFiles;
    std::mutex mutex;  // guards the counts below
    // Has an entry only while that address holds at least one ticket, so the map does not grow
    // with every address ever seen.
    std::unordered_map<std::string, int> perAddress;
    int open = 0;
    // Atomic because Stop may set it on one thread while Run reads it on another.
    std::atomic<bool> stopRequested{false};
    // Empty means plain HTTP: Accept chooses the session type by it.
    std::optional<ssl::context> tls;
    net::io_context io;
    tcp::acceptor acceptor{io};
    net::thread_pool workers{kWorkers};

    Impl(const RedeemService& s, ConnectionLimits l, TlsFiles t)
        : service(s), limits(l), tlsFiles(std::move(t)) {}

    // A connection's place in the limits; released when the connection goes.
    class Ticket {
    public:
        Ticket(Impl& impl, std::string address) : impl_(impl), address_(std::move(address)) {}
        // Takes the mutex itself, so a ticket must never be destroyed by code that already holds
        // it.
        ~Ticket() {
            std::lock_guard lock(impl_.mutex);
            --impl_.open;
            if (--impl_.perAddress[address_] == 0) {
                impl_.perAddress.erase(address_);
            }
        }
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;

    private:
        Impl& impl_;
        std::string address_;
    };

    // Returns null when the peer address cannot be read or a limit is reached. The check and both
    // increments happen under one lock, so two sockets accepted at once cannot both take the last
    // place.
    std::unique_ptr<Ticket> Admit(const tcp::socket& socket) {
        boost::system::error_code ec;
        const std::string address = socket.remote_endpoint(ec).address().to_string();
        if (ec) {
            return nullptr;
        }
        std::lock_guard lock(mutex);
        int& mine = perAddress[address];
        // With a per-address limit of 2, the third connection sees mine == 2 and is refused; the
        // total limit is tested the same way.
        if (mine >= limits.perAddress || open >= limits.total) {
            // The lookup above created a zero entry for a new address; with no ticket to erase it
            // later, it has to go now.
            if (mine == 0) {
                perAddress.erase(address);
            }
            return nullptr;
        }
        ++mine;
        ++open;
        return std::make_unique<Ticket>(*this, address);
    }

    void Accept();
};

namespace {

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Sets no length and no connection header: Send adds both once it knows whether the connection
// stays open.
Response Make(const Reply& reply, unsigned version) {
    Response res{static_cast<http::status>(reply.status), version};
    res.set(http::field::content_type, reply.contentType);
    res.body() = reply.body;
    return res;
}

Reply Plain(int status, std::string text) {
    return Reply{status, std::move(text), "text/plain"};
}

// One connection, over a plain or a TLS stream. No one stores the session: each pending handler
// holds a shared_ptr to it, so it lives while an operation or a worker job is outstanding, and a
// handler that returns without starting another ends the connection. Only one request is in
// progress at a time, which keeps pipelined answers in order and lets a single parser_ and
// response_ suffice.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    Session(RedeemServer::Impl& server, std::unique_ptr<RedeemServer::Impl::Ticket> ticket, Stream stream)
        : server_(server), ticket_(std::move(ticket)), stream_(std::move(stream)) {}

    void Start() {
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
            // The handshake gets a header time-out of its own; if it fails, the session ends
            // without an answer.
            Lowest().expires_after(milliseconds(server_.limits.headerTimeoutMs));
            stream_.async_handshake(ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (!ec) {
                                            self->AwaitRequest(true);
                                        }
                                    });
        } else {
            AwaitRequest(true);
        }
    }

private:
    // Time-outs belong to the TCP layer, which under TLS sits below stream_.
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }

    // Waits for a request's first byte: a fresh connection has the header time-out for it, a kept-alive
    // one the idle time-out. Pipelined bytes already in the buffer start the next request at once.
    void AwaitRequest(bool first) {
        if (buffer_.size() > 0) {
            ReadHeader();
            return;
        }
        Lowest().expires_after(
            milliseconds(first ? server_.limits.headerTimeoutMs : server_.limits.idleTimeoutMs));
        // Reads raw bytes rather than a header, so that the idle wait and the header's arrival can
        // have different deadlines. What arrives stays in buffer_, where the header read picks it
        // up.
        stream_.async_read_some(
            buffer_.prepare(4096), [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
                if (ec) {
                    return;  // closed, idle too long, or the server stops: the connection just goes
                }
                self->buffer_.commit(n);
                self->ReadHeader();
            });
    }

    void ReadHeader() {
        // A parser handles one message only, so every request needs a fresh one, with its limits
        // set before reading starts.
        parser_.emplace();
        parser_->header_limit(RedeemServer::kMaxHeaderBytes);
        parser_->body_limit(RedeemServer::kMaxBodyBytes);
        // One deadline for the entire header: sending it a byte at a time does not extend it.
        Lowest().expires_after(milliseconds(server_.limits.headerTimeoutMs));
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec == http::error::bad_content_length) {
            // Beast keeps the fields read before the one it refused: a length already there means
            // this one was a second.
            const auto& fields = parser_->get();
            return Refuse(fields.count(http::field::content_length) > 0
                              ? "more than one Content-Length header"
                              : "negative or malformed Content-Length");
        }
        if (ec == http::error::header_limit) {
            return Refuse("header larger than 8 KiB");
        }
        // A declared Content-Length over the limit fails here, before the body is read; a chunked
        // body, whose size is unknown, can only fail in the body read below.
        if (ec == http::error::body_limit) {
            return Refuse("body larger than 64 KiB");
        }
        if (ec) {
            // In these cases the peer has gone, took too long or the operation was cancelled, so
            // no answer is sent and nothing is logged.
            if (ec != beast::error::timeout && ec != net::error::eof && ec != http::error::end_of_stream &&
                ec != net::error::operation_aborted && ec != net::error::connection_reset) {
                Refuse("malformed request");
            }
            return;
        }
        const auto& header = parser_->get();
        // Beast takes repeated equal lengths; a proxy in front might not read them alike.
        if (header.count(http::field::content_length) > 1) {
            return Refuse("more than one Content-Length header");
        }
        // The protocol never compresses: an encoded body is refused before a byte of it is read.
        auto encoding = header.find(http::field::content_encoding);
        if (encoding != header.end() && !beast::iequals(encoding->value(), "identity")) {
            return Refuse("Content-Encoding is not accepted");
        }
        // A request without a body is complete with its header and needs no second read.
        if (parser_->is_done()) {
            return Handle();
        }
        Lowest().expires_after(milliseconds(server_.limits.bodyTimeoutMs));
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code readError, std::size_t) {
                             if (readError == http::error::body_limit) {
                                 return self->Refuse("body larger than 64 KiB");
                             }
                             // Other errors while reading the body, a time-out included, drop the
                             // connection without an answer.
                             if (!readError) {
                                 self->Handle();
                             }
                         });
    }

    // Answers 400 with the fault and closes: after a malformed header the rest of the stream cannot be
    // trusted to start where the next request would.
    void Refuse(const std::string& fault) {
        // The target can be logged only once the header was parsed whole; before that the line
        // just says "request".
        ServerLog::Warning("400 " +
                           (parser_ && parser_->is_header_done() ? LoggedPath(View(parser_->get().target()))
                                                                 : std::string("request")) +
                           ": " + fault);
        // Answers as HTTP/1.1 (11) because the request's own version may not have been read.
        Send(Make(Plain(400, "bad request: " + fault), 11), true);
    }

    void Handle() {
        Request request = parser_->release();
        parser_.reset();
        const bool close = !request.keep_alive();
        // Points into request, so it must not be captured by the worker job below, which outlives
        // this call. The whole target is compared: a query string after a known path leads to 404.
        const std::string_view target(request.target().data(), request.target().size());
        const unsigned version = request.version();
        const RedeemService& service = server_.service;
        if (request.method() == http::verb::post && target == Protocol::kSubmitPath) {
            // The store makes this wait for a disk sync: off the event loop.
            net::post(server_.workers, [self = this->shared_from_this(), body = std::move(request.body()),
                                        version, close, &service]() mutable {
                Reply reply = service.Submit(body);
                // The stream may only be used on its own strand, so the worker hands the reply
                // back instead of writing it. Holding self keeps the session alive during the
                // wait.
                net::post(self->stream_.get_executor(), [self, reply = std::move(reply), version, close] {
                    self->Send(Make(reply, version), close);
                });
            });
            return;
        }
        Reply reply;
        if (request.method() == http::verb::post && target == Protocol::kConfigPath) {
            reply = service.Configuration(request.body());
        } else if (request.method() == http::verb::get && target == Protocol::kTimePath) {
            reply = service.Timestamp();
        } else {
            ServerLog::Warning("404 " + LoggedPath(View(request.method_string())) + " " + LoggedPath(target));
            reply = Plain(404, "not found");
        }
        Send(Make(reply, version), close);
    }

    void Send(Response response, bool close) {
        response.keep_alive(!close);
        // Sets Content-Length from the body, so the body must be final by now.
        response.prepare_payload();
        // The write is asynchronous and only refers to the message, so the message has to outlive
        // this call.
        response_ = std::make_unique<Response>(std::move(response));
        Lowest().expires_after(kWriteTimeout);
        http::async_write(stream_, *response_,
                          [self = this->shared_from_this(), close](beast::error_code ec, std::size_t) {
                              self->response_.reset();
                              if (ec) {
                                  return;
                              }
                              if (close) {
                                  self->Close();
                                  return;
                              }
                              self->AwaitRequest(false);
                          });
    }

    void Close() {
        beast::error_code ignored;
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
            // The TLS closing exchange waits for the peer, so it gets one second at most. Its
            // empty handler exists to keep the session alive until then.
            Lowest().expires_after(milliseconds(1000));
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
        } else {
            Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        }
    }

    RedeemServer::Impl& server_;
    // Declared before stream_ and so destroyed after it: the socket is closed before its place in
    // the limits is given back.
    std::unique_ptr<RedeemServer::Impl::Ticket> ticket_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::unique_ptr<Response> response_;
};

}  // namespace

void RedeemServer::Impl::Accept() {
    // Each socket gets its own strand, so a session's handlers never run at the same time and its
    // fields need no lock, even with several threads in io.run().
    acceptor.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !acceptor.is_open()) {
            return;
        }
        if (!ec) {
            // Answers are small and written in pieces; without this each waits for a delayed ACK.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::unique_ptr<Ticket> ticket = Admit(socket);
            if (ticket == nullptr) {
                // Over the limits: dropped before a byte is read, so it costs nothing further.
                socket.close(ignored);
            } else if (tls) {
                std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                    *this, std::move(ticket), beast::ssl_stream<beast::tcp_stream>(std::move(socket), *tls))
                    ->Start();
            } else {
                std::make_shared<Session<beast::tcp_stream>>(*this, std::move(ticket),
                                                             beast::tcp_stream(std::move(socket)))
                    ->Start();
            }
        }
        // Queues the next accept, also after a failed one; only a cancelled accept or a closed
        // acceptor ends the chain.
        Accept();
    });
}

RedeemServer::RedeemServer(const RedeemService& service, ConnectionLimits limits, TlsFiles tls)
    : impl_(std::make_unique<Impl>(service, limits, std::move(tls))) {}

// Run must have returned before this. The join waits for submissions already handed to the
// workers; replies they post to the stopped io context are never sent.
RedeemServer::~RedeemServer() {
    Stop();
    impl_->workers.join();
}

Core::Result<int> RedeemServer::Bind(const std::string& host, int port) {
    Impl& impl = *impl_;
    // An empty certificate path leaves tls unset, and the server then speaks plain HTTP.
    if (!impl.tlsFiles.certificate.empty()) {
        impl.tls.emplace(ssl::context::tls_server);
        boost::system::error_code ec;
        // Leaves TLS 1.2 as the oldest version a client can use.
        impl.tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                                  ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                              ec);
        impl.tls->use_certificate_chain_file(impl.tlsFiles.certificate, ec);
        if (ec) {
            return Core::InvalidArgumentError("tlsCertificate " + impl.tlsFiles.certificate +
                                              ": cannot load: " + ec.message());
        }
        // The key's text never reaches a message, only its path.
        impl.tls->use_private_key_file(impl.tlsFiles.key, ssl::context::pem, ec);
        if (ec) {
            return Core::InvalidArgumentError("tlsKey " + impl.tlsFiles.key +
                                              ": cannot load: " + ec.message());
        }
    }
    boost::system::error_code ec;
    const auto address = net::ip::make_address(host, ec);
    if (ec) {
        return Core::InvalidArgumentError("host " + host + ": not an IP address");
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    // Each step runs only if the one before succeeded, so ec keeps the first failure for the
    // message below. The address reuse option has to be set before bind to have effect on it.
    impl.acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        impl.acceptor.set_option(net::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        impl.acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        impl.acceptor.listen(net::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        return Core::UnavailableError("cannot listen on " + host + ":" + std::to_string(port) + ": " +
                                      ec.message());
    }
    // Asks the socket rather than returning port, which may have been 0.
    return static_cast<int>(impl.acceptor.local_endpoint().port());
}

void RedeemServer::Run() {
    Impl& impl = *impl_;
    if (impl.stopRequested) {
        return;
    }
    // Must come before io.run(), which returns at once when it has no work; the pending accept
    // keeps it running.
    impl.Accept();
    std::vector<std::thread> extra;
    // Starts at 1 because the calling thread serves too: a setting of 4 starts three extra
    // threads, while 1 or less starts none.
    for (int i = 1; i < impl.limits.threads; ++i) {
        extra.emplace_back([&impl] { impl.io.run(); });
    }
    impl.io.run();
    for (auto& t : extra) {
        t.join();
    }
}

void RedeemServer::Stop() {
    Impl& impl = *impl_;
    impl.stopRequested = true;
    net::post(impl.io, [&impl] {
        beast::error_code ignored;
        impl.acceptor.close(ignored);
    });
    // Makes every io.run() return without waiting for pending reads and writes. The context is
    // never restarted, so a Stop that falls between Run's check and its io.run() still takes
    // effect.
    impl.io.stop();
}

// Counts admitted connections from before their TLS handshake until their session is destroyed.
int RedeemServer::OpenConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->open;
}

}  // namespace Redeem
