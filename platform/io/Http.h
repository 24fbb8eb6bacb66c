#pragma once

// HTTP client of the game: GET and POST on libcurl's multi interface, driven by a poller on the main
// loop. No threads of our own; every completion resumes its awaiter on the loop thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/io/HttpResponse.h"
#include "platform/loop/MainLoop.h"

namespace Io {

namespace Detail {
class HttpMulti;
}

// Whom HTTPS trusts. The system's certificate authorities always count; caFile (PEM) adds more, such as
// a development server's own certificate. Certificate and host checks stay on either way.
struct HttpTrust {
    std::filesystem::path caFile;  // empty: the system's authorities only
};

class HttpClient {
public:
    // Told of every finished request, network errors too (status 0), before its awaiter resumes.
    using Observer = std::function<void(std::string_view method, std::string_view url, int status)>;

    // Registers a poller on loop, which must outlive the client. On the virtual clock game time
    // stands still while a request is in flight, and requests complete in the order they started
    // whatever order their answers arrive in; on the real clock requests complete when they do.
    // An unreadable caFile fails every HTTPS request with an error naming the file.
    explicit HttpClient(Loop::MainLoop& loop, HttpTrust trust = {});
    // Requests still in flight complete with status 0 and the error "request aborted".
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Both start the request at once (not when first awaited), so several can be in flight.
    // timeoutMs bounds the whole request in real time and must be > 0. Only http:// and https://
    // URLs; HTTPS verifies the certificate and the host name. The body comes back as the bytes
    // received, whether or not they are text (binary, invalid UTF-8): decoding is the caller's.
    // A network error is a value (status 0 with an error text), never an exception.
    Async::Task<HttpResponse> Get(std::string url, int timeoutMs);
    // Sends body as raw bytes with the header "Content-Type: <contentType>".
    Async::Task<HttpResponse> Post(std::string url, std::string body, std::string contentType, int timeoutMs);

    // The observer is told while the subscription holds it; a request that finishes calls the observers
    // registered when it finished. The subscription is harmless after the client is gone.
    [[nodiscard]] Core::Subscription AddObserver(Observer observer);

    // Requests started and not yet completed.
    size_t InFlight() const;

private:
    Async::Task<HttpResponse> Send(std::string method, std::string url, std::string body,
                                   std::string contentType, int timeoutMs);

    struct Shared;

    std::unique_ptr<Detail::HttpMulti> multi_;
    std::shared_ptr<Shared> shared_;
    Core::Subscription poller_;
};

}  // namespace Io
