#pragma once
// The SQLite store of redeem submissions: WAL journal with a full sync at every commit, parameterised
// statements only, one connection under a lock. Record commits each submission on its own (one fsync
// each); RecordBatch commits many in one transaction for the group committer.

#include "server/SubmissionStore.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace Redeem {

class SqliteStore : public BatchStore {
public:
    // Opens (and creates, readable by its owner only) the store at path. The error names the path.
    [[nodiscard]] static Core::Result<std::unique_ptr<SqliteStore>> Open(const std::string& path);
    // Opens an existing store for reading only (the listing command); never creates one.
    [[nodiscard]] static Core::Result<std::unique_ptr<SqliteStore>> OpenReadOnly(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    Core::Result<std::vector<Submission>> List() override;

    using Pending = PendingSubmission;
    std::vector<Core::Result<Recorded>> RecordBatch(std::vector<Pending>& pending) override;

private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}

    Core::Result<Recorded> Write(Pending& pending);

    std::mutex mutex_;
    sqlite3* db_;
};

}  // namespace Redeem
