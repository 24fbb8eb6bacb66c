#pragma once

#include <string>

namespace Io {

// The outcome of one HTTP request.
struct HttpResponse {
    int status = 0;     // HTTP status code; 0 = network error (refused, time-out, TLS, bad URL, aborted)
    std::string body;   // the answer's bytes as received, text or not; empty on a network error
    std::string error;  // empty on 1xx-3xx; the status line ("HTTP/1.1 404 Not Found") or the network error
};

}  // namespace Io
