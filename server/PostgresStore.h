#pragma once
// The PostgreSQL store of redeem submissions, for several server processes over one database.
//
// One connection under a lock; every statement that carries a value is prepared. The schema is kept
// by forward migrations run at Open under an advisory lock, so processes starting together migrate
// once. A repeat is recognised across processes by a unique key on (device, body hash) in
// "accepted_bodies", not by anything held in memory.
//
// A lost connection fails the batch with Unavailable and one log line; the next batch reconnects,
// waiting longer after each failed attempt (100 ms doubling up to 5 s). The password (in the URL or
// PGPASSWORD) never reaches a log or an error: errors name the store by host, port and database only.

#include "server/SubmissionStore.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Redeem {

class PostgresStore : public BatchStore {
public:
    // The schema version this build writes; Open migrates an older store up to it.
    static constexpr int kSchemaVersion = 1;

    // Connects to url ("postgresql://user@host:port/db"), migrates the schema and prepares the
    // statements. Refuses a store made by a newer redeem-server.
    [[nodiscard]] static Core::Result<std::unique_ptr<PostgresStore>> Open(const std::string& url);
    // Connects for reading only (the listing command); never creates or migrates the schema.
    [[nodiscard]] static Core::Result<std::unique_ptr<PostgresStore>> OpenReadOnly(const std::string& url);

    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    Core::Result<std::vector<Submission>> List() override;
    std::vector<Core::Result<Recorded>> RecordBatch(std::vector<PendingSubmission>& pending) override;

    // The URL without its user and password, for log lines: "host:port/db".
    [[nodiscard]] static std::string Describe(const std::string& url);

private:
    struct Connection;  // the library's connection
    PostgresStore(std::string url, std::unique_ptr<Connection> connection);

    // A live connection, reconnecting when the back-off allows; Unavailable otherwise. Under mutex_.
    Core::Status Connect();
    void Lost(const std::string& what);

    std::mutex mutex_;
    const std::string url_;  // holds the password: never logged
    const std::string name_;
    std::unique_ptr<Connection> connection_;
    std::chrono::steady_clock::time_point nextAttempt_{};
    std::chrono::milliseconds backOff_{0};
};

}  // namespace Redeem
