#pragma once
// The SQLite store of redeem submissions (accepted and refused). WAL journal, parameterised statements
// only; one connection shared by the server's worker threads under a lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace Redeem {

struct Submission {
    int64_t id = 0;        // row id, assigned by the store
    std::string reviewId;  // empty for a refused submission
    int64_t timeMs = 0;    // server clock when it arrived
    std::string gameId;    // device members as sent (a JSON null is stored as an empty text)
    std::string packageName;
    std::string system;
    std::string deviceId;
    std::string idfa;
    std::string itemCurrency;
    std::string itemName;
    double itemValue = 0;     // "itemValue" as sent
    double amount = 0;        // the balance the device sent
    std::string account;      // personal data: never logged, masked when listed
    std::string email;        // personal data: never logged, masked when listed
    std::string achievement;  // compact JSON text of the "achievement" object
    std::string status;       // "accepted" or "refused"
    std::string reason;       // refusal reason, empty when accepted
};

enum class InsertResult {
    Stored,
    DuplicateReviewId,  // the review id is taken: pick another
    Failed,             // the store could not write; nothing was stored
};

class SubmissionStore {
public:
    // Opens (and creates, readable by its owner only) the store at path. The error names the path.
    [[nodiscard]] static std::variant<std::unique_ptr<SubmissionStore>, std::string> Open(
        const std::string& path);
    // Opens an existing store for reading only (the listing command); never creates one.
    [[nodiscard]] static std::variant<std::unique_ptr<SubmissionStore>, std::string> OpenReadOnly(
        const std::string& path);

    ~SubmissionStore();
    SubmissionStore(const SubmissionStore&) = delete;
    SubmissionStore& operator=(const SubmissionStore&) = delete;

    // Stores one submission (its id is ignored). Committed before it returns.
    [[nodiscard]] InsertResult Insert(const Submission& submission);

    // Every stored submission in arrival order; none when the store cannot be read.
    [[nodiscard]] std::optional<std::vector<Submission>> List();

private:
    explicit SubmissionStore(sqlite3* db) : db_(db) {}

    std::mutex mutex_;
    sqlite3* db_;
};

}  // namespace Redeem
