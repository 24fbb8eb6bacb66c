/*
 * Runs HTTP transfers on one curl multi handle and hands out their results in a controlled order.
 * Start gives each request a growing sequence number and puts it in transfers_, or in finished_ if
 * it is refused. Poll lets curl work, CollectFinished moves completed transfers to finished_, and
 * TakeDeliverable picks those whose turn has come. A request is in one of the two maps until it is
 * delivered or aborted, and the shared numbering lets the maps be compared and merged in start
 * order.
 */
#include "platform/io/HttpMulti.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/io/Files.h"

namespace Io::Detail {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}

// Curl may call this many times for one body, so the bytes are appended. Returning any count other
// than the one received would make curl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Keeps the last status line: after a 100 Continue or a proxy's CONNECT answer comes the real one.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    // The header data is not zero-terminated, so the length is checked before the compare and
    // passed on to the string.
    const size_t n = size * count;
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        *static_cast<std::string*>(user) = std::move(line);
    }
    return n;
}

bool IsHttps(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    return url.size() >= kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The bundle curl would read by itself; a CA blob replaces it, so it is read here and kept in the blob.
std::string SystemBundle() {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return {};
    }
    char* path = nullptr;
    std::string bundle;
    if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &path) == CURLE_OK && path != nullptr) {
        // The path string belongs to curl, so the file is read before the handle is cleaned up.
        bundle = Files::Read(path).value_or(std::string());
    }
    curl_easy_cleanup(easy);
    return bundle;
}

}  // namespace

// Curl keeps raw pointers into this object (the buffers, the error text, the request body), so it
// lives on the heap and must stay at one address until its handle is cleaned up.
struct HttpMulti::Transfer {
    uint64_t sequence = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    Done done;
    std::string received;
    std::string statusLine;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        // Freed after the easy handle, which refers to the list without copying it. A null list,
        // as for a GET, is accepted.
        curl_slist_free_all(headers);
    }
};

HttpMulti::HttpMulti(Delivery delivery, const std::filesystem::path& caFile) : delivery_(delivery) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (caFile.empty()) {
        return;
    }
    Core::Result<std::string> extra = Files::Read(caFile);
    if (!extra.ok()) {
        caError_ = "CA file cannot be read: " + extra.status().message();
    } else if (extra->find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        caError_ = "CA file " + caFile.string() + " holds no PEM certificate";
    } else {
        caBundle_ = SystemBundle();
        // Without a line break the system's last END line and the extra file's first BEGIN line
        // could run together and spoil both certificates.
        if (!caBundle_.empty() && caBundle_.back() != '\n') {
            caBundle_ += '\n';
        }
        caBundle_ += *extra;
    }
}

// Easy handles must leave the multi handle before it is cleaned up, so AbortAll comes first; the
// completions it returns are dropped uncalled.
HttpMulti::~HttpMulti() {
    AbortAll();
    if (multi_ != nullptr) {
        curl_multi_cleanup(Multi(multi_));
    }
}

void HttpMulti::Start(HttpRequest request, Done done) {
    const uint64_t sequence = nextSequence_++;
    // A refusal takes its place in finished_ under its own sequence number, so it is delivered in
    // order like an answer. It reads done by reference, so done must still hold the callback when
    // this is called.
    auto refuse = [&](std::string error) {
        finished_.emplace(sequence, Finished{std::move(done), HttpResponse{0, {}, std::move(error)}});
    };
    // Curl takes a time-out of 0 as no limit, so such a request might never end.
    if (request.timeoutMs <= 0) {
        return refuse("invalid time-out: " + std::to_string(request.timeoutMs) + " ms");
    }
    // Never fall back to fewer authorities than asked for: the request fails instead.
    if (!caError_.empty() && IsHttps(request.url)) {
        return refuse(caError_);
    }
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (multi_ == nullptr || t->easy == nullptr) {
        return refuse("HTTP client could not be initialised");
    }
    t->sequence = sequence;
    // Moved into the transfer before any option is set, because curl is given pointers into this
    // copy.
    t->request = std::move(request);
    t->done = std::move(done);
    CURL* e = t->easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    // Stated, not inherited: answers from the redeem server must come from the real server.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle_.empty()) {
        // The text outlives every transfer, so curl need not copy it.
        curl_blob blob{caBundle_.data(), caBundle_.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->statusLine);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets CollectFinished get from curl's handle back to this transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (r.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Curl does not copy the body, and it may contain zero bytes, so the size is given
        // explicitly instead of being measured as a C string.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + r.contentType).c_str());
        // No "Expect: 100-continue" round trip for larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        // Hands the callback back to the parameter that refuse reads; otherwise the refusal would
        // be stored with an empty one and its awaiter never answered.
        done = std::move(t->done);
        return refuse("HTTP client could not start the request");
    }
    transfers_.emplace(sequence, std::move(t));
}

void HttpMulti::CollectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto* known = reinterpret_cast<const Transfer*>(priv);
        auto it = known != nullptr ? transfers_.find(known->sequence) : transfers_.end();
        if (it == transfers_.end() || it->second.get() != known) {
            continue;
        }
        const CURLcode code = msg->data.result;  // read before the handle is removed
        // Holding the transfer here keeps its handle and error text usable for the rest of this
        // pass; the handle leaves the multi handle before the destructor cleans it up.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(Multi(multi_), t->easy);

        HttpResponse response;
        // CURLE_OK means an answer arrived, whatever its status. A 404 therefore keeps its body
        // and also gets an error text: the status line, or "HTTP 404" if none was seen.
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(t->received);
            if (response.status >= 400) {
                response.error =
                    t->statusLine.empty() ? "HTTP " + std::to_string(response.status) : t->statusLine;
            }
        } else {
            // A partial body is dropped: a network error never passes for an answer.
            response.error = t->errorText[0] != '\0' ? t->errorText : curl_easy_strerror(code);
        }
        finished_.emplace(t->sequence, Finished{std::move(t->done), std::move(response)});
    }
}

// With requests 0 and 2 in flight and 1 finished, start order delivers nothing, as lower_bound(0)
// is the first entry. Once 0 finishes, lower_bound(2) is the end and 0 and 1 go out together.
std::vector<HttpMulti::Finished> HttpMulti::TakeDeliverable() {
    // In start order, an answer waits while an earlier request is still in flight.
    const auto end = delivery_ == Delivery::InStartOrder && !transfers_.empty()
                         ? finished_.lower_bound(transfers_.begin()->first)
                         : finished_.end();
    std::vector<Finished> out;
    for (auto it = finished_.begin(); it != end; ++it) {
        out.push_back(std::move(it->second));
    }
    finished_.erase(finished_.begin(), end);
    return out;
}

bool HttpMulti::Poll(int waitMs) {
    // Results already waiting, such as refusals, go out without touching the network; transfers in
    // flight then advance at the next call.
    std::vector<Finished> finished = TakeDeliverable();
    if (finished.empty() && !transfers_.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        CollectFinished();
        finished = TakeDeliverable();
        // Waits only after a first perform has opened the sockets to wait on. One round follows,
        // so Poll may return with nothing delivered and is simply called again.
        if (finished.empty() && !transfers_.empty() && waitMs > 0) {
            curl_multi_poll(Multi(multi_), nullptr, 0, waitMs, nullptr);
            curl_multi_perform(Multi(multi_), &running);
            CollectFinished();
            finished = TakeDeliverable();
        }
    }
    const bool busy = !transfers_.empty() || !finished_.empty() || !finished.empty();
    // From here on only locals: a Done may destroy this object, and the others must still complete.
    for (Finished& f : finished) {
        if (f.done) {
            f.done(std::move(f.response));
        }
    }
    return busy;
}

std::vector<HttpMulti::Done> HttpMulti::AbortAll() {
    // Merging through a map restores start order: with 0 and 2 in flight and 1 finished, the
    // result is 0, 1, 2. The response of a finished request is discarded.
    std::map<uint64_t, Done> bySequence;
    for (auto& [sequence, f] : finished_) {
        bySequence.emplace(sequence, std::move(f.done));
    }
    finished_.clear();
    for (auto& [sequence, t] : transfers_) {
        // Must come before transfers_.clear(), which cleans up the easy handles.
        curl_multi_remove_handle(Multi(multi_), t->easy);
        bySequence.emplace(sequence, std::move(t->done));
    }
    transfers_.clear();
    std::vector<Done> out;
    for (auto& [sequence, done] : bySequence) {
        out.push_back(std::move(done));
    }
    return out;
}

}  // namespace Io::Detail
