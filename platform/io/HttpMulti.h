#pragma once

// Internal to platform/io: the libcurl multi handle behind HttpClient. No threads: every transfer
// advances only inside Poll, and every completion is delivered from Poll.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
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

    enum class Delivery {
        InStartOrder,  // an answer waits for those of every request started before it (repeatable runs)
        AsFinished,    // each answer as soon as it is there
    };

    // caFile: PEM authorities trusted beside the system's (empty: none).
    explicit HttpMulti(Delivery delivery, const std::filesystem::path& caFile = {});
    // Aborts every transfer still in flight without calling its Done (see AbortAll).
    ~HttpMulti();
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    // Queues a transfer. Never calls done inline: even a request refused at once completes in Poll.
    void Start(HttpRequest request, Done done);

    // Drives the transfers, waiting for socket activity at most waitMs of real time while nothing can
    // be delivered, then calls Done of the finished transfers that the delivery allows, in start
    // order. Returns true while transfers are in flight or undelivered, and also after completing any
    // (a continuation may have started a new one). A Done may destroy this object: Poll touches
    // nothing of it after the first Done, so a Done must not capture it either.
    bool Poll(int waitMs);

    // Removes every transfer not yet delivered and hands back its Done in start order, for the owner
    // to complete.
    std::vector<Done> AbortAll();

    size_t InFlight() const { return transfers_.size() + finished_.size(); }

private:
    struct Transfer;
    struct Finished {
        Done done;
        HttpResponse response;
    };

    void CollectFinished();
    // Takes the finished transfers that may be delivered now, in start order.
    std::vector<Finished> TakeDeliverable();

    Delivery delivery_;
    void* multi_ = nullptr;  // CURLM*
    // With an extra CA file: the system's bundle and that file in one PEM text, for every HTTPS transfer.
    std::string caBundle_;
    std::string caError_;  // why the extra CA file could not be read
    uint64_t nextSequence_ = 0;
    // Both by start sequence. Refused requests go straight to finished_, delivered by the next Poll.
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::map<uint64_t, Finished> finished_;
};

}  // namespace Io::Detail
