#pragma once

// Internal to platform/io: the libcurl multi handle behind HttpClient. No threads: every transfer
// advances only inside Poll, and every completion is delivered from Poll.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/io/HttpResponse.h"

namespace Io::Detail {

struct HttpRequest {
    std::string method;       // "GET" or "POST"
    std::string url;          // http:// or https:// only
    std::string body;         // POST only, sent as raw bytes
    std::string contentType;  // POST only
    int timeoutMs = 0;        // whole request, real time; must be > 0
};

class HttpMulti {
public:
    using Done = std::function<void(HttpResponse)>;

    HttpMulti();
    // Aborts every transfer still in flight without calling its Done (see AbortAll).
    ~HttpMulti();
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    // Queues a transfer. Never calls done inline: even a request refused at once completes in Poll.
    void Start(HttpRequest request, Done done);

    // Drives the transfers, waiting for socket activity at most waitMs of real time, then calls Done
    // of every finished transfer in the order they finished. Returns true while transfers are in
    // flight, and also after completing any (a continuation may have started a new one). A Done may
    // destroy this object: Poll touches nothing of it after the first Done, so a Done must not
    // capture it either.
    bool Poll(int waitMs);

    // Removes every transfer in flight and hands back its Done, for the owner to complete.
    std::vector<Done> AbortAll();

    size_t InFlight() const { return transfers_.size() + refused_.size(); }

private:
    struct Transfer;
    struct Finished {
        Done done;
        HttpResponse response;
    };

    void CollectFinished(std::vector<Finished>& out);

    void* multi_ = nullptr;                                           // CURLM*
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL*
    std::vector<Finished> refused_;  // failed before reaching curl; delivered by the next Poll
};

}  // namespace Io::Detail
