#pragma once
// An in-process stand-in for the redeem server on 127.0.0.1 and a free port: each configuration
// request takes the next scripted reply (or the default one), and every request body is kept,
// decrypted when it decrypts with the test key.

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/Crypto.h"

namespace VexaTest {

inline constexpr const char* kKey = "TestKey012345678";

inline std::string Seal(const std::string& plain, const std::string& key = kKey) {
    return Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt(key, plain));
}

struct Reply {
    enum class Kind { Sealed, Raw, Status, Hang };
    Kind kind = Kind::Status;
    std::string text;  // Sealed: plain text sealed with the test key; Raw: the body as it stands
    int status = 500;

    static Reply Sealed(std::string plain) { return {Kind::Sealed, std::move(plain), 200}; }
    static Reply Raw(std::string body) { return {Kind::Raw, std::move(body), 200}; }
    static Reply Status(int status) { return {Kind::Status, "server error", status}; }
    static Reply Hang() { return {Kind::Hang, {}, 0}; }
};

class HttpDouble {
public:
    HttpDouble() {
        server_.Post("/mulitConfigV2_1", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply = Next(req.body);
            Answer(reply, res);
        });
        server_.Get("/timestamp", [this](const httplib::Request&, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                reply = timestamp_;
            }
            Answer(reply, res);
        });
        // One request per connection: a kept-alive connection would hold stop() for its whole time-out.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~HttpDouble() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_cv_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Replies for the next configuration requests, in order; then the default.
    void Script(std::vector<Reply> replies) {
        std::lock_guard lock(mutex_);
        script_.assign(replies.begin(), replies.end());
    }
    void SetDefault(Reply reply) {
        std::lock_guard lock(mutex_);
        default_ = std::move(reply);
    }
    void SetTimestampReply(Reply reply) {
        std::lock_guard lock(mutex_);
        timestamp_ = std::move(reply);
    }
    // Plain texts of the configuration requests so far.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    Reply Next(const std::string& body) {
        std::lock_guard lock(mutex_);
        auto cipher = Io::Crypto::Base64Decode(body);
        auto plain = cipher.ok() ? Io::Crypto::AesEcbDecrypt(kKey, *cipher) : cipher;
        requests_.push_back(plain.ok() ? *plain : "<not sealed> " + body);
        if (script_.empty()) {
            return default_;
        }
        Reply r = script_.front();
        script_.pop_front();
        return r;
    }

    void Answer(const Reply& reply, httplib::Response& res) {
        switch (reply.kind) {
            case Reply::Kind::Sealed:
                res.set_content(Seal(reply.text), "text/plain");
                return;
            case Reply::Kind::Raw:
                res.set_content(reply.text, "text/plain");
                return;
            case Reply::Kind::Status:
                res.status = reply.status;
                res.set_content(reply.text, "text/plain");
                return;
            case Reply::Kind::Hang: {
                // Holds the request until the double goes away; the client gives up first.
                std::unique_lock lock(mutex_);
                released_cv_.wait(lock, [this] { return released_; });
                res.status = 500;
                return;
            }
        }
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
    std::deque<Reply> script_;
    Reply default_ = Reply::Status(500);
    Reply timestamp_ = Reply::Raw(R"({"timestamp":1700000000123})");
    std::vector<std::string> requests_;
};

}  // namespace VexaTest
