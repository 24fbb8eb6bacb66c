#pragma once
// Where redeem submissions are kept (accepted, refused and repeats): the interface the service writes
// through, so another database can stand behind it. Implementations are safe from several threads.

#include "platform/core/Status.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Redeem {

struct Submission {
    int64_t id = 0;        // row id, assigned by the store
    std::string reviewId;  // accepted and repeats; empty for a refused submission
    int64_t timeMs = 0;    // server clock when it arrived
    std::string gameId;    // device members as sent (a JSON null is stored as an empty text)
    std::string packageName;
    std::string system;
    std::string deviceId;
    std::string idfa;
    std::string itemCurrency;
    std::string itemName;
    int64_t itemValueCents = 0;  // the price paid out: the configured one, or the whole balance
    int64_t amountCents = 0;     // the balance the device sent
    std::string account;         // personal data: never logged, masked when listed
    std::string email;           // personal data: never logged, masked when listed
    std::string achievement;     // the "achievement" object, members in the device's order
    std::string status;          // "accepted", "refused" or "repeat"
    std::string reason;          // refusal reason; for a repeat, which row it repeats
    std::string bodyHash;        // SHA-256 of the plain body, hex: how a repeat is recognised
};

// Makes a fresh review id; the store refuses a duplicate and asks again.
using ReviewIdSource = std::function<std::string()>;
ReviewIdSource RandomReviewIds();

struct RecordOptions {
    ReviewIdSource reviewIds;    // called on the store's writing thread
    int64_t repeatWindowMs = 0;  // 0: no repeat detection
};

// What became of a recorded submission.
struct Recorded {
    int64_t id = 0;
    std::string reviewId;  // accepted: the new id; repeat: the first one's
    int64_t timeMs = 0;    // repeat: the first one's arrival, so the device gets the same answer
    bool repeat = false;
};

class SubmissionStore {
public:
    virtual ~SubmissionStore() = default;

    // Stores one submission (its id, and for an accepted one its review id, are ignored) and returns
    // once it is durable. An accepted submission whose device sent the same body (bodyHash) within
    // the repeat window, when that one was accepted, is stored as a "repeat" of it instead and gets its
    // review id and time. Unavailable when the store cannot write; then nothing was stored.
    [[nodiscard]] virtual Core::Result<Recorded> Record(Submission submission,
                                                        const RecordOptions& options) = 0;

    // Every stored submission in arrival order.
    [[nodiscard]] virtual Core::Result<std::vector<Submission>> List() = 0;
};

// One submission waiting for a batch commit.
struct PendingSubmission {
    Submission submission;
    const RecordOptions* options = nullptr;  // not owned; outlives the call
};

// A store that can commit many submissions in one transaction: what the group committer stands on.
class BatchStore : public SubmissionStore {
public:
    // Writes every pending submission in one transaction; the outcomes in the same order. When the
    // commit fails, every outcome is a failure and nothing was stored. Unavailable when the database
    // cannot be reached (a retry may work); Internal for any other failure.
    [[nodiscard]] virtual std::vector<Core::Result<Recorded>> RecordBatch(
        std::vector<PendingSubmission>& pending) = 0;

    Core::Result<Recorded> Record(Submission submission, const RecordOptions& options) override {
        std::vector<PendingSubmission> one;
        one.push_back({std::move(submission), &options});
        return std::move(RecordBatch(one).front());
    }
};

}  // namespace Redeem
