/*
 * Turns callback-driven transfers into awaitable tasks. Send builds a completion that tells the
 * observers and then fills the task's source; it is called from a later Poll or, for requests
 * still pending at the end, by the destructor. The poller registered on the loop is what runs
 * Poll, so requests advance only while the loop polls. The observer list lives in a block shared
 * by the client and its pending completions, so a completion can use it without reaching into the
 * client.
 */
#include "platform/io/Http.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/async/Completion.h"
#include "platform/core/Log.h"
#include "platform/io/HttpMulti.h"

namespace Io {

struct HttpClient::Shared {
    std::vector<std::pair<uint64_t, Observer>> observers;
    uint64_t nextId = 1;

    void Remove(uint64_t id) {
        std::erase_if(observers, [id](const auto& entry) { return entry.first == id; });
    }
};

HttpClient::HttpClient(Loop::MainLoop& loop, HttpTrust trust)
    : multi_(std::make_unique<Detail::HttpMulti>(loop.Mode() == Loop::ClockMode::Virtual
                                                     ? Detail::HttpMulti::Delivery::InStartOrder
                                                     : Detail::HttpMulti::Delivery::AsFinished,
                                                 trust.caFile)),
      shared_(std::make_shared<Shared>()) {
    // The poller keeps a bare pointer to the multi object, so its subscription must be dropped
    // before multi_ is freed; the destructor does that first.
    poller_ = loop.AddPoller([multi = multi_.get()](int waitMs) { return multi->Poll(waitMs); });
}

HttpClient::~HttpClient() {
    poller_ = {};
    // Nothing may hang: awaiters of requests still in flight get a network error.
    for (Detail::HttpMulti::Done& done : multi_->AbortAll()) {
        if (done) {
            done(HttpResponse{0, {}, "request aborted"});
        }
    }
}

Async::Task<HttpResponse> HttpClient::Get(std::string url, int timeoutMs) {
    return Send("GET", std::move(url), {}, {}, timeoutMs);
}

Async::Task<HttpResponse> HttpClient::Post(std::string url, std::string body, std::string contentType,
                                           int timeoutMs) {
    return Send("POST", std::move(url), std::move(body), std::move(contentType), timeoutMs);
}

Async::Task<HttpResponse> HttpClient::Send(std::string method, std::string url, std::string body,
                                           std::string contentType, int timeoutMs) {
    Async::CompletionSource<HttpResponse> source;  // shares its state with every copy
    Async::Task<HttpResponse> task = source.GetTask();
    // The completion holds no pointer to the client: an earlier completion may have destroyed it.
    auto done = [source, shared = shared_, method, url](HttpResponse response) mutable {
        // Loops over a copy, since an observer may add or remove observers while it runs, which
        // would invalidate iterators into the live list.
        const std::vector<std::pair<uint64_t, Observer>> observers = shared->observers;
        for (const auto& entry : observers) {
            // An observer's fault must not keep the answer from its awaiter.
            try {
                entry.second(method, url, response.status);
            } catch (const std::exception& e) {
                Core::Log::Exception(e, "HTTP observer");
            }
        }
        source.TrySetResult(std::move(response));
    };
    // done holds its own copies of method and url, so it must be built before these moves empty
    // them.
    multi_->Start({std::move(method), std::move(url), std::move(body), std::move(contentType), timeoutMs},
                  std::move(done));
    return task;
}

Core::Subscription HttpClient::AddObserver(Observer observer) {
    // Ids only grow, so removing one subscription cannot hit an observer added later.
    const uint64_t id = shared_->nextId++;
    shared_->observers.emplace_back(id, std::move(observer));
    return Core::Subscription::Of<&Shared::Remove>(shared_, id);
}

size_t HttpClient::InFlight() const {
    return multi_->InFlight();
}

}  // namespace Io
